// Keys and passwords in the settings file: enciphered under the setting "SettingsPassPhrase", two digits to a byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"

namespace netcfg {

// Enciphering and deciphering are the same operation. Nothing when the pass phrase cannot be read, unless the input is
// empty.
std::optional<os::Buffer> IniCipher(os::Bytes input);

std::optional<std::string> ProtectValue(std::string_view secret);
// Also nothing when the value is not pairs of hexadecimal digits.
std::optional<std::string> OpenValue(std::string_view value);

// What a log may show of an entry's value, and of a line that could not be split into key and value.
std::string_view LoggableValue(std::string_view key, std::string_view value);
std::string_view LoggableLine(std::string_view line);

}  // namespace netcfg
