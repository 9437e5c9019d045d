#pragma once

#include "platform/devices/hardware.h"

// Maps `size` bytes of the board from a kernel address, in any process, for as long as the region lives. It is not
// mapped() after a failure.
inline os::Region MapKernelRegion(uint32_t size, uint32_t address) {
  return os::Region::Map(address, size).value_or(os::Region());
}
