#pragma once

#include "camera/common/frame_size.h"
#include "outside/photopress/photopress.h"
#include "platform/files/file.h"

namespace camera {

enum class JpegOutcome : uint8_t { kWritten, kNotCreated, kEncoderFailed };

// Leaves no file behind when the encoder fails.
[[nodiscard]] JpegOutcome WriteJpeg(os::Path path, os::Bytes frame, JpegInput input, const FrameSize& size,
                                    const CamImageSettings& settings);

}  // namespace camera
