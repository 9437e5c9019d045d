#pragma once

#include "camera/common/frame_size.h"
#include "platform/base/bytes.h"

namespace camera {

// Paints four corner brackets into an RGB565 preview frame, around the place where a symbol is best held. At the
// highest zoom that is the whole frame, and nothing is painted.
void PaintMarkers(os::MutableBytes frame, const FrameSize& size, int32_t zoom, uint16_t colour);

}  // namespace camera
