#include "laser/lasersetup/setup_page.h"

#include <algorithm>

#include "platform/base/text.h"

namespace lasersetup {

void Report(bool succeeded, std::u16string_view success, std::u16string_view failure) {
  ui::MessageBox(succeeded ? success : failure, u"レーザースキャナ設定",
                 {.icon = succeeded ? ui::StockIcon::kInformation : ui::StockIcon::kError});
}

bool SetupPage::OnApply() {
  if (!IsVisible() || settings_.Save()) return true;
  Report(false, {}, kOutOfRange);
  return false;
}

void ShowValue(ui::Choice list, ValueList entries, int32_t value) {
  list.Clear();
  for (const ListEntry& entry : entries) list.AddEntry(entry.text);
  list.Select(static_cast<int>(std::ranges::find(entries, value, &ListEntry::value) - entries.begin()));
}

int32_t ChosenValue(ui::Choice list, ValueList entries, int32_t kept) {
  const auto selection = static_cast<size_t>(list.Selection());
  return selection < entries.size() ? entries[selection].value : kept;
}

void ShowNumber(ui::Handle edit, int32_t number) { edit.SetText(os::DecimalText(number)); }

int32_t EnteredNumber(ui::Handle edit) {
  return static_cast<int32_t>(os::ParseNumber(os::ToUtf8(edit.Text())).value_or(0));
}

}  // namespace lasersetup
