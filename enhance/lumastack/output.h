#pragma once

#include <cstdint>
#include <span>

#include "enhance/lumastack/accumulator.h"

namespace lumastack {

// Scales the sum down to one frame, sharpening the luma of every pixel that is not on the edge.
void WriteOutput(const Accumulator& sum, std::span<uint8_t> out);

}  // namespace lumastack
