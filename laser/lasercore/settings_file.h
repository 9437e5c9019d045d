// "OBRDRV.ini", in which the reader's settings outlive a reset.
#pragma once

#include "laser/lasercore/validation.h"

namespace laser {

enum class FileReading { kRead, kNoFile, kLineTooLong };

// Stores the file's values, unchecked, over those of `settings`.
FileReading ReadSettingsFile(Settings& settings);

// After a failure the old file is as it was.
[[nodiscard]] bool WriteSettingsFile(const Settings& settings);

}  // namespace laser
