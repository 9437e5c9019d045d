// The compatibility API's trace: lines in "\debug.txt", if "\nexorlog" was there when the library was loaded.
#pragma once

#include <fmt/core.h>

#include <string_view>

namespace nexor {

class Trace {
 public:
  Trace();

  // Texts are in the system's code page.
  template <typename... Args>
  void operator()(fmt::format_string<Args...> format, Args&&... args) const {
    if (on_) Write(fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  static void Write(std::string_view text);

  const bool on_;
};

}  // namespace nexor
