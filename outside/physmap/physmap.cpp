/*
 * Maps the blocks in order until one fails, then overwrites every region with an empty one to drop
 * those already mapped.
 */
#include "outside/physmap/physmap.h"

#include <algorithm>

uint32_t GetVMem(const VMemBlock* blocks, os::Region* regions, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    os::Result<os::Region> region = os::Region::Map(blocks[i].address, blocks[i].size);
    if (!region) {
      std::fill_n(regions, count, os::Region());
      return os::Number(region.error());
    }
    regions[i] = *std::move(region);
  }
  return 0;
}
