/*
 * Fills combo boxes from tables of options, turns the selected row back into its value, and fits
 * the drop-down heights when a dialog is created and after the base class has handled a setting
 * change.
 */
#include "apps/snapalbum/value_combo.h"

#include <algorithm>

namespace album {

bool OptionDialog::OnCreate() {
  if (!CAutoDlg::OnCreate()) return false;
  FitLists();
  return true;
}

// The controls have taken their rectangles for the new orientation by now.
void OptionDialog::OnSettingChange() {
  CAutoDlg::OnSettingChange();
  FitLists();
}

void OptionDialog::FitLists() const {
  for (const ValueCombo* combo : combos_) combo->FitList();
}

void ValueCombo::Offer(Options options, uint32_t value) {
  options_ = options;
  std::vector<std::u16string_view> texts;
  for (const Option& option : options) texts.push_back(option.text);
  const auto match = std::ranges::find(options, value, &Option::value);

  const ui::Choice combo = Combo();
  combo.SetEntries(texts);
  combo.Select(match == options.end() ? 0 : static_cast<int>(match - options.begin()));
}

uint32_t ValueCombo::Value() const {
  const int selection = Combo().Selection();
  // Without a valid selection the first option counts, as in `Offer`, so at least one must have
  // been offered before this is called.
  return options_[selection >= 0 && selection < std::ssize(options_) ? selection : 0].value;
}

void ValueCombo::FitList() const {
  constexpr int kSpareRows = 2;
  const ui::Choice combo = Combo();
  combo.SetDropHeight((static_cast<int>(options_.size()) + kSpareRows) * combo.Bounds().Height());
}

}  // namespace album
