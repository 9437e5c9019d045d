#pragma once

#include "platform/kernel/debug.h"

namespace tools {

template <typename... Args>
void LogCorrection(fmt::format_string<Args...> format, Args&&... args) {
  os::DebugPrint("[RegFixup2] {}\r\n", fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tools
