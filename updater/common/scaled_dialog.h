// What the dialogs of the updater and its watchdog share.
#pragma once

#include <vector>

#include "platform/kernel/clock.h"
#include "platform/ui/dialog.h"

namespace updater {

inline constexpr std::u16string_view kProductName = u"Field Package Manager";

inline constexpr ui::Icon kProgramIcon{R"(
  ......bbbb......
  ......bSSb......
  ......bSSb......
  ....bbbSSbbb....
  .....bSSSSb.....
  ......bSSb......
  .NNN...bb...NNN.
  NTTTN......NTTTN
  .NTTTNNNNNNTTTN.
  ..NNNNNNNNNNNN..
  ..NTTTTTTTTTTN..
  ..NTTTTTTTTTTN..
  ..NTWWWWTTTTTN..
  ..NTWWWWTTTTTN..
  ..NTTTTTTTTTTN..
  ..NNNNNNNNNNNN..)"};

// 2 on a screen that is wider or higher than 320 pixels, else 1.
int ScaleFor(ui::Size screen);

// A form with all its measures multiplied.
class ScaledForm {
 public:
  ScaledForm(const ui::Form& form, int scale);
  ScaledForm(const ScaledForm&) = delete;
  ScaledForm& operator=(const ScaledForm&) = delete;

  const ui::Form& form() const { return form_; }
  int scale() const { return scale_; }

 private:
  int scale_;
  std::vector<ui::Control> controls_;
  ui::Form form_;
};

// A dialog that is laid out for the small screen, and doubled on a large one.
class ScaledDialog : protected ScaledForm, public ui::Dialog {
 public:
  explicit ScaledDialog(const ui::Form& small_form);

 protected:
  bool OnCreate() override;

  // Centres one button, or two side by side, just above the lower edge, and returns where their tops are.
  int PlaceButtons(std::initializer_list<int> ids) const;
};

}  // namespace updater
