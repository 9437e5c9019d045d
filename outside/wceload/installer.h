#pragma once

#include <cstdint>

#include "platform/files/path.h"

namespace wceload {

// The program's exit code.
enum class Outcome : uint32_t {
  kDone = 0,
  kCancelled = 1,   // by the setup library
  kBadRequest = 2,  // no such package, or an unsound one; nothing was touched
  kFailed = 3,
};

// Installs a package and records it under "SOFTWARE\Apps". The package file is deleted afterwards, unless it is
// read-only.
Outcome Install(os::Path package_file);

// Removes an installed package, given by the name of its record.
Outcome Uninstall(std::u16string_view name);

}  // namespace wceload
