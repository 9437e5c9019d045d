// The registry of a new unit, from the "factory.reg" files beside the deliverables. They are UTF-8, and a backslash is
// an ordinary character:
//
//   # A comment.
//   [HKLM\Drivers\BuiltIn\SMU]
//   Dll = "SMU.dll"
//   Order = 2
//   Filter Control = 0x55155B68
//   IClass = multi "{first}" "{second}"
//   Table = hex 01 02 FF
//
// Not for the terminal's software.
#pragma once

#include <optional>
#include <string>

#include "platform/registry/registry.h"

namespace posix {

// Gives the selected unit, which is new, its registry. A line that cannot be read is named on standard error.
os::Status CreateFactoryRegistry();

// From "HKLM\...", "HKCU\...", "HKCR\..." or "HKU\...". The result points into `text`.
std::optional<os::KeyPath> ParseKeyPath(std::u16string_view text);

}  // namespace posix
