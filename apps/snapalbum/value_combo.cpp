#include "apps/snapalbum/value_combo.h"

#include <algorithm>
#include <vector>

namespace album {

void ValueCombo::Offer(Options options, uint32_t value) {
  options_ = options;
  std::vector<std::u16string_view> texts;
  for (const Option& option : options) texts.push_back(option.text);
  const auto match = std::ranges::find(options, value, &Option::value);

  const auto combo = dialog_.Item<ui::Choice>(id_);
  combo.SetEntries(texts);
  combo.Select(match == options.end() ? 0 : static_cast<int>(match - options.begin()));
}

uint32_t ValueCombo::Value() const {
  const int selection = dialog_.Item<ui::Choice>(id_).Selection();
  return options_[selection >= 0 && selection < std::ssize(options_) ? selection : 0].value;
}

}  // namespace album
