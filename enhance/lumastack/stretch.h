#pragma once

#include "enhance/lumastack/accumulator.h"
#include "lumastack.h"

namespace lumastack {

// Stretches red, green and blue linearly between two percentiles of each, by no more than the number of frames.
// False, with nothing changed, if a percentage is out of range or a channel has no range to stretch.
bool StretchHistogram(Accumulator& sum, WorkTable& table, const EnhanceParams& params);

}  // namespace lumastack
