// What `sim usb` has set up. Not for the terminal's software.
#pragma once

#include "platform/inet/surroundings.h"

namespace usbsense {

// Each of these holds while the table has a row for it.
inline constexpr posix::SurroundingsTable kPort{"usb-port"};
inline constexpr std::string_view kHost = "host";
inline constexpr std::string_view kLibraryRemoved = "removed";

}  // namespace usbsense
