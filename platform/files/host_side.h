// The file tree as the rest of the platform, the simulation and the host's tools need it. Not for the terminal's
// software.
#pragma once

#include <string>

#include "platform/base/result.h"
#include "platform/files/path.h"
#include "platform/posix/descriptor.h"

namespace posix {

// Gives the selected unit, which is new, its file tree with the build's factory files.
os::Status CreateFactoryFiles();

// A program or library that is about to run. While `hold` stays open the file can be read and renamed, but neither
// written nor deleted.
struct Executable {
  std::u16string terminal_path;  // absolute, spelt as it is stored
  std::string host_path;         // executable by the host
  Descriptor hold;
};

os::Result<Executable> HoldExecutable(os::Path path);

// For the host's dynamic linker, in the form of LD_LIBRARY_PATH: the unit's own \Windows, then the image's.
std::string LibrarySearchPath();

// Gives a store, or with an empty name the main memory, room for so many bytes of files. It outlives a reset, and holds
// for the files that are opened from now on. Until then a store reports 1 GiB, and only the host's disk can be full.
void SetCapacity(os::Path store, uint64_t bytes);

}  // namespace posix
