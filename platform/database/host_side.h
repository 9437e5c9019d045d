// The databases as the rest of the platform needs them. Not for the terminal's software.
#pragma once

#include "platform/base/result.h"

namespace posix {

// Gives the selected unit, which is new, its empty store of databases.
os::Status CreateDatabaseStore();

}  // namespace posix
