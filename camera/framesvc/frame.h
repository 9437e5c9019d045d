#pragma once

#include "camera/common/frame_size.h"
#include "platform/base/bytes.h"
#include "sensorio.h"

namespace camera {

// Frames where the hardware layer has put them, in the picture memory.
inline os::MutableBytes FrameInBuffer(int32_t buffer, size_t frame_bytes) {
  return {sensorio_GetPictureAddress() + buffer * frame_bytes, frame_bytes};
}

inline uint32_t LastFrameOffset() {
  SensorImageInfo info;
  return sensorio_GetReceivedImageInfo(&info)->offset & ~3U;
}

inline os::MutableBytes LastFrame(const FrameSize& size, size_t pixel_bytes = kRawPixelBytes) {
  return {sensorio_GetPictureAddress() + LastFrameOffset(), size.pixels() * pixel_bytes};
}

inline void StopReceiving() { sensorio_StopReceiveImages(/*disable=*/true, /*in_power_handler=*/false); }

}  // namespace camera
