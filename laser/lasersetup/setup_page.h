// What the pages have in common.
#pragma once

#include <memory>
#include <span>

#include "laser/lasersetup/settings.h"
#include "platform/ui/ui.h"

namespace lasersetup {

inline constexpr std::u16string_view kTitle = u"レーザー設定";
inline constexpr std::u16string_view kOutOfRange = u"設定範囲外の数値が入力されました。";

// Shows the outcome of an action.
void Report(bool succeeded, std::u16string_view success, std::u16string_view failure);

// A page shows the settings when it is entered and stores its controls when it is left, so the settings are complete
// whenever the sheet is applied. The page in view saves them, and stays if that fails.
class SetupPage : public ui::Page {
 public:
  SetupPage(const ui::Form& form, Settings& settings) : Page(form), settings_(settings) {}

 protected:
  virtual void Display() {}
  // False keeps the page.
  virtual bool Collect() { return true; }

  Settings& settings_;

 private:
  void OnEnter() final { Display(); }
  bool OnLeave() final { return Collect(); }
  bool OnApply() final;
};

struct ListEntry {
  int32_t value;
  std::u16string_view text;
};
using ValueList = std::span<const ListEntry>;

// A value that the list lacks shows as no selection, and is kept until the user chooses another.
void ShowValue(ui::Choice list, ValueList entries, int32_t value);
int32_t ChosenValue(ui::Choice list, ValueList entries, int32_t kept);

void ShowNumber(ui::Handle edit, int32_t number);
// 0 for an empty box.
int32_t EnteredNumber(ui::Handle edit);

using PagePointer = std::unique_ptr<SetupPage>;

PagePointer MakeReadCodesPage(Settings& settings);
PagePointer MakeCodeOptionsPage(Settings& settings);
PagePointer MakeActionPage(Settings& settings);
PagePointer MakeSecondActionPage(Settings& settings);
PagePointer MakeNotificationPage(Settings& settings);
PagePointer MakeKeysPage(Settings& settings);
PagePointer MakeOthersPage(Settings& settings);
PagePointer MakeVersionPage(Settings& settings);

}  // namespace lasersetup
