#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace camera {

// Zeroed memory for a picture, which is large enough for a lack of it to be an ordinary failure.
template <typename Element = uint8_t>
std::optional<std::vector<Element>> TryAllocate(size_t count) {
  try {
    return std::vector<Element>(count);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace camera
