// The dialogs that the pages open. Each runs modally, and changes what it is given only when it ends with OK.
#pragma once

#include "netcfg/wifisetup/model/network_form.h"

namespace netcfg {

void EditAdvancedSettings(WlanSettings& settings);

// `method` is MD5, PEAP or TLS.
void EditEapProperties(Auth method, EapValues& values);

}  // namespace netcfg
