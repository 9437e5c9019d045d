#pragma once

#include "platform/devices/driver.h"

namespace dsv {

// Answers the codes that need no state of the driver's, nearly all by one call of HwBridge. A buffer that is too short
// for the code's record is refused with kInvalidParameter. An unknown code succeeds and does nothing.
int32_t Relay(const os::ControlRequest& request);

}  // namespace dsv
