// The display's two backlight levels. A model that cannot set them is left as it is.
#pragma once

#include "devicecore.h"

namespace album {

struct Backlight {
  static Backlight Present() {
    Backlight levels;
    SysGetBLBattery(&levels.battery);
    SysGetBLExpower(&levels.external);
    return levels;
  }

  static Backlight Highest() {
    Backlight levels;
    SysGetBLMaximum(&levels.battery, &levels.external);
    return levels;
  }

  void Apply() const {
    SysSetBLBattery(battery);
    SysSetBLExpower(external);
  }

  int32_t battery = 0;
  int32_t external = 0;
};

}  // namespace album
