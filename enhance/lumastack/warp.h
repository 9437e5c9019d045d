#pragma once

#include <cstdint>
#include <span>

#include "enhance/lumastack/accumulator.h"
#include "enhance/lumastack/similarity.h"

namespace lumastack {

// Adds a frame, resampled through `model`, to the sum. Where the frame does not cover the picture, the sum is scaled
// up to the brightness of one frame more. The first frame is the grid itself, so its model is not used.
void AccumulateFrame(Accumulator& sum, const MotionModel& model, std::span<const uint8_t> frame);

}  // namespace lumastack
