// The linker takes this only for a library that defines no entries of its own.
#include "platform/loader/library.h"

const os::LibraryEntries os::kLibraryEntries{};
