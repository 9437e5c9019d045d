#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/devices/device_table.h"
#include "platform/kernel/lock.h"
#include "platform/power/power.h"

namespace power {

// The power states of the devices, as their drivers report and accept them.
class DevicePower {
 public:
  os::Result<os::DevicePowerState> Get(std::u16string_view name);
  os::Status Set(std::u16string_view name, os::DevicePowerState state);

  // Takes the devices down for a suspend, and brings the same ones up again. One thread calls them in turn.
  void Suspend();
  void Resume();

 private:
  os::DevicePowerState LastSet(std::u16string_view name);

  os::CriticalSection section_;
  std::map<std::u16string, os::DevicePowerState> last_set_;  // by name in upper case

  std::vector<devices::TableEntry> suspended_;
  std::vector<std::u16string> lowered_;
};

}  // namespace power
