#pragma once

#include <algorithm>
#include <string_view>

namespace camera {

// Takes the text up to the first of `ends`, and that character, off `text`. Without one, it takes all.
inline std::string_view TakeUpTo(std::string_view& text, std::string_view ends) {
  const std::string_view taken = text.substr(0, text.find_first_of(ends));
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

}  // namespace camera
