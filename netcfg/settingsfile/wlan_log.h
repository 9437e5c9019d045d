// "\TEMP\WLANLOG.TXT", in which the appliers say what they made of the settings file.
#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace netcfg {

// As much of the text as fits into `room` bytes together with its CR LF; empty when not even that fits.
std::string FitLine(std::string_view text, size_t room);

// A log that is not open drops its lines.
class WlanLog {
 public:
  enum class Mode : uint8_t { kTruncate, kAppend };

  static constexpr size_t kLongestLine = 255;

  static WlanLog WlanLogOpen(Mode mode);

  // Writes one line, and adds its end.
  template <typename... Args>
  void WlanLogPrintf(fmt::format_string<Args...> format, Args&&... args) {
    Write(FitLine(fmt::format(format, std::forward<Args>(args)...), kLongestLine));
  }
  void EmptyLine() { Write("\r\n"); }
  // For lines that have their ends.
  void Write(std::string_view lines);

 private:
  std::optional<os::File> file_;
};

}  // namespace netcfg
