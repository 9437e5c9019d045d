// The devices that the device manager serves. Private to the platform.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/stream_device.h"

namespace devices {

// Makes this process the device manager, before it has a second thread.
void BecomeManager();
bool InManager();

struct TableEntry {
  std::u16string name;  // empty for a driver that programs cannot open
  std::shared_ptr<os::StreamDevice> device;
};

// In the order in which they were added.
std::vector<TableEntry> ListDevices();

// By its name in any letter case; null when there is none.
std::shared_ptr<os::StreamDevice> FindDevice(std::u16string_view name);

}  // namespace devices
