#pragma once

#include "enhance/lumastack/accumulator.h"

namespace lumastack {

// Removes a colour cast that changes with brightness: the line through the mean chroma of the dark third and of the
// bright third of the picture becomes grey.
void BalanceColour(Accumulator& sum, WorkTable& table);

}  // namespace lumastack
