// Linked last into every library, so that this object is made after the library's own and destroyed before them.
#include "platform/loader/attachment.h"

struct LibraryStart {
  LibraryStart() { posix::AnnounceLibrary(&os::kLibraryEntries); }
  ~LibraryStart() { posix::RetireLibrary(&os::kLibraryEntries); }
};

extern "C" const LibraryStart kLibraryStart;
const LibraryStart kLibraryStart;
