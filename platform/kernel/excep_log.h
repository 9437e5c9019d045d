// The line that drivers write to the kernel debug output: "Excep@K,1,[SMU],PowerKey,I".
#pragma once

#include <string_view>

#include "platform/kernel/debug.h"

// constexpr ExcepLog kLog{"SMU"};
class ExcepLog {
 public:
  explicit constexpr ExcepLog(std::string_view tag) : tag_(tag) {}

  template <typename... Args>
  void Info(fmt::format_string<Args...> text, Args&&... args) const {
    Write('I', fmt::format(text, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void Error(fmt::format_string<Args...> text, Args&&... args) const {
    Write('E', fmt::format(text, std::forward<Args>(args)...));
  }

  void Write(char kind, std::string_view text) const { os::DebugPrint("Excep@K,1,[{}],{},{}\r\n", tag_, text, kind); }

 private:
  std::string_view tag_;
};
