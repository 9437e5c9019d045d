// The text of the settings file.
#pragma once

#include <string>

#include "camera/codesnap/settings.h"

namespace codesnap {

std::string FormatSettings(const Settings& settings);

// Any text gives valid settings. A symbology that the unit lacks is switched off and keeps its `present` limits.
Settings ParseSettings(std::string_view text, const Settings& present, Capabilities capabilities);

}  // namespace codesnap
