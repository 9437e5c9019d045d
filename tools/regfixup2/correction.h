#pragma once

#include "tools/common/boot_correction.h"

namespace tools {

// Brings the flash drivers' settings in line with the fitted chip and, when the image has changed since the last boot,
// stages the packages that it needs for PkgRunner. A terminal with an image of the latest generation is left as it is.
[[nodiscard]] NextStep CorrectForImage();

}  // namespace tools
