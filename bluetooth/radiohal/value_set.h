#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace radiohal {

// One value, or all from `first` to `last`.
struct Range {
  constexpr Range(int32_t only) : first(only), last(only) {}
  constexpr Range(int32_t from, int32_t to) : first(from), last(to) {}

  int32_t first;
  int32_t last;
};

using ValueSet = std::span<const Range>;

constexpr bool Holds(ValueSet set, int32_t value) {
  return std::ranges::any_of(set, [=](Range range) { return value >= range.first && value <= range.last; });
}

}  // namespace radiohal
