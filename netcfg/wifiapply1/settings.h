// The parts of the settings file that become registry values. A key that is missing leaves its value as it was, and
// ranges are the business of whoever reads the values.
#pragma once

#include <string>
#include <string_view>

#include "netcfg/settingsfile/ini_reader.h"

namespace netcfg {

// "Comm\<adapter>\Parms".
std::u16string ParametersPath(std::u16string_view adapter);

// [WLAN], for the wireless adapter.
void ApplyWlan(const IniReader& ini, WlanLog& log);
// Every entry of the section as a number.
void ApplyParameters(const IniReader& ini, WlanLog& log, std::string_view section, std::u16string_view adapter);
void ApplyTcpIp(const IniReader& ini, WlanLog& log, std::string_view section, std::u16string_view adapter);
// From the EEPROM.
void ApplyRegion();

}  // namespace netcfg
