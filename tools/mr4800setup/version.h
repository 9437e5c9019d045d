#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace tools {

// The number that the digits at these positions of a version text make: 104 from 0, 2 and 3 of "1.04". Nothing when the
// text has no digit at one of them.
constexpr std::optional<int> VersionNumber(std::u16string_view text, std::initializer_list<size_t> positions) {
  int number = 0;
  for (const size_t position : positions) {
    if (position >= text.size() || text[position] < u'0' || text[position] > u'9') return std::nullopt;
    number = number * 10 + (text[position] - u'0');
  }
  return number;
}

}  // namespace tools
