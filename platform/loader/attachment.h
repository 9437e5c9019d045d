// How libraries and programs tell the loader of their start and end. Not for the terminal's software.
#pragma once

#include "platform/loader/library.h"

// A program that defines this calls AttachLinkedLibraries itself. In any other, each library attaches as soon as the
// host's linker has initialised it.
extern "C" const bool kProgramAttachesLibraries;

namespace posix {

// From each library's last static constructor and first static destructor. `entries` lies inside the library.
void AnnounceLibrary(const os::LibraryEntries* entries);
void RetireLibrary(const os::LibraryEntries* entries);

// False when one of them refuses.
bool AttachLinkedLibraries();
void DetachAllLibraries();

}  // namespace posix
