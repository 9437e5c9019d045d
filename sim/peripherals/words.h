#pragma once

#include <fmt/format.h>

#include <array>

namespace sim {

// A driver's input record, and the way its history shows one: {5, 2000, 100}.
template <size_t kCount>
using Words = std::array<uint32_t, kCount>;

template <size_t kCount>
std::string Braced(const Words<kCount>& words) {
  return fmt::format("{{{}}}", fmt::join(words, ", "));
}

}  // namespace sim
