// Reading the calibration files of a folder.
#pragma once

#include <optional>

#include "camera/common/calibration_files.h"
#include "platform/base/bytes.h"

namespace camera {

// The first `size` bytes of a file. Empty when it is missing or shorter.
os::Buffer ReadCalibrationFile(os::Path folder, os::Path name, size_t size);

// Puts the system's copy into the folder when that has none that serves. Empty when that does not help.
os::Buffer ReadShading(os::Path folder);

std::optional<int32_t> ReadBlackOffset(os::Path folder, const CalibratedSize& size);

}  // namespace camera
