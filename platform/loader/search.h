// Finding a program or a library by the name that a caller gives. Not for the terminal's software.
#pragma once

#include "platform/files/host_side.h"

namespace posix {

inline constexpr os::Path kWindowsFolder = u"\\Windows";

// `extension` is added to a name that has none. A bare name is looked for in `first_folder` if one is given, then in
// \Windows and in the root.
os::Result<Executable> SearchExecutable(os::Path name, os::Path extension, os::Path first_folder = {});

}  // namespace posix
