#pragma once

#include "platform/devices/request.h"

namespace devices {

// Has the device manager perform a request, over a connection that is the calling thread's own. kNotReady: this process
// is no member of a unit, or the device manager is not running.
os::ControlResult AskManager(const Request& request);

}  // namespace devices
