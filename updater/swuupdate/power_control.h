#pragma once

#include "platform/loader/library.h"

namespace updater {

// Keeps the terminal awake and fast during a run. A call that "DeviceCore.dll" lacks is skipped.
class PowerControl {
 public:
  PowerControl();

  // Any number of times.
  void Hold();
  // At the program's end.
  void Release() const;
  void SoftReset() const;

 private:
  template <typename... Arguments>
  bool Call(const char* name, Arguments... arguments) const;

  os::Result<os::Library> library_;
  bool power_off_disabled_ = false;
  bool auto_power_off_disabled_ = false;
};

}  // namespace updater
