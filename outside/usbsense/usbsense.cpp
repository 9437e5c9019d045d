#include "outside/usbsense/usbsense.h"

#include "outside/usbsense/port.h"
#include "platform/loader/library.h"

// A file of the image cannot be deleted, so a removed library is one that does not load.
const os::LibraryEntries os::kLibraryEntries{.attach = [] { return !usbsense::kPort.Find(usbsense::kLibraryRemoved); }};

int32_t USBIsHost() { return usbsense::kPort.Find(usbsense::kHost).has_value(); }
