#pragma once

#include "enhance/lumastack/accumulator.h"
#include "lumastack.h"

namespace lumastack {

// Goes to RGB through the sensor's colour matrix, takes out the tint that the colour gains have given the black
// offset, and comes back. False, with nothing changed, if a colour gain is 0.
bool ConvertColourMatrix(Accumulator& sum, const EnhanceParams& params);

}  // namespace lumastack
