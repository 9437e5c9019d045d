// Conversions to 24-bit colour: blue, green and red bytes.
#pragma once

#include "platform/base/bytes.h"

namespace camera {

// `colour` has room for every pixel of the source.
void YuvToColour(os::MutableBytes colour, os::Bytes yuv);
void Rgb565ToColour(os::MutableBytes colour, os::Bytes rgb565);

}  // namespace camera
