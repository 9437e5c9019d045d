#pragma once

#include "tools/common/boot_correction.h"

namespace tools {

// On an image from before 2006, takes out the settings that make the flash driver hold its lock across a suspend.
[[nodiscard]] NextStep CorrectOldImage();

}  // namespace tools
