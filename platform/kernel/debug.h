// The kernel debug output, which `handheld log` shows.
#pragma once

#include <fmt/core.h>

#include <string_view>

namespace os {

// Writes UTF-8 text as it is: the caller supplies the line end. Texts of different threads are never mixed.
void DebugWrite(std::string_view text);

template <typename... Args>
void DebugPrint(fmt::format_string<Args...> format, Args&&... args) {
  DebugWrite(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace os
