// This program's own part of "SnapSetup.ini".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace reader {

// The defaults hold while the file has none of these keys. Once it has one, the others are 0.
struct Options {
  int32_t timeout_ms = 3000;
  int32_t suffix = 0;
  int32_t exposure_mode = 2;
  int32_t output = 0;

  bool pastes() const { return output == 0; }
  bool operator==(const Options&) const = default;
};

Options ParseOptions(std::string_view text);

// On the flash disk. Without one, a path that opens no file.
std::u16string SettingsFilePath();

}  // namespace reader
