#pragma once

#include "platform/files/file.h"

namespace nexor {

// Creates a file for writing. A copy between terminals replaces programs that are running, so a library, the copy's own
// two programs and any file that turns out to be in use are first moved aside, to a name that ends ".#$%", and stay.
os::Result<os::File> CreateReplacing(os::Path path);

}  // namespace nexor
