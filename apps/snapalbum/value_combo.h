// The option dialogs, whose combo boxes stand for the values of settings.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "outside/formkit/formkit.h"
#include "platform/ui/controls.h"

namespace album {

struct Option {
  std::u16string_view text;
  uint32_t value;
};
using Options = std::span<const Option>;

class ValueCombo;

// Once it is filled in, and whenever the screen has turned, each list drops down as high as its entries and two more
// rows of its closed box.
class OptionDialog : public CAutoDlg {
 public:
  using CAutoDlg::CAutoDlg;

 protected:
  bool OnCreate() override;
  void OnSettingChange() override;

 private:
  friend class ValueCombo;

  void FitLists() const;

  std::vector<const ValueCombo*> combos_;
};

class ValueCombo {
 public:
  ValueCombo(OptionDialog& dialog, int id) : dialog_(dialog), id_(id) { dialog.combos_.push_back(this); }
  ValueCombo(const ValueCombo&) = delete;
  ValueCombo& operator=(const ValueCombo&) = delete;

  // Selects the entry for `value`, or else the first. The options must outlast the dialog.
  void Offer(Options options, uint32_t value);
  uint32_t Value() const;
  // Lets the list drop down as high as its entries and two more rows of the closed box.
  void FitList() const;

 private:
  ui::Choice Combo() const { return dialog_.Item<ui::Choice>(id_); }

  const OptionDialog& dialog_;
  int id_;
  Options options_;
};

}  // namespace album
