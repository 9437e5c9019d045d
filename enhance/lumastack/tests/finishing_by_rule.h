// The finishing of a one-frame burst worked out again, a rule at a time, so that a test can compare the library's
// image with it to the last bit. It leaves the caller's frame, black frame and line profile as they are.
#pragma once

#include "enhance/lumastack/tests/burst.h"
#include "lumastack.h"

namespace lumastack::test {

Bytes FinishOneFrameByRule(const EnhanceParams& params, const Bytes& frame);

}  // namespace lumastack::test
