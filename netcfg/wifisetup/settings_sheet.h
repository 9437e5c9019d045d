#pragma once

namespace netcfg {

// Reads the settings file and runs the sheet. True when it ended with OK.
bool RunSettingsSheet();

}  // namespace netcfg
