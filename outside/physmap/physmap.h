// PhysMap.dll: maps blocks of the board's kernel addresses for a driver.
#pragma once

#include <cstdint>

#include "platform/devices/hardware.h"

struct VMemBlock {
  uint32_t address;
  uint32_t size;
};

// Maps each of `count` blocks into the region at the same position, which keeps it until it is destroyed. Returns 0
// when all were mapped; otherwise the platform's error number, with no region mapped.
extern "C" uint32_t GetVMem(const VMemBlock* blocks, os::Region* regions, uint32_t count);
