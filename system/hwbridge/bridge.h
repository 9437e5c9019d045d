// What the library sets up when it is attached, for all its exports.
#pragma once

#include <optional>

#include "platform/devices/hardware.h"
#include "system/hwbridge/key_relay.h"

namespace hwbridge {

struct Bridge {
  std::optional<KeyRelay> key_relay;
  std::optional<os::Event> touch_mode_changed;
  os::Region control_registers;
  os::Region shared_page;
  os::Region boot_record;
};

Bridge& TheBridge();

// For the devices whose power the platform manages. A failed query stores 0.
bool SwitchDevicePower(std::u16string_view device, bool on);
bool QueryDevicePower(std::u16string_view device, uint32_t* on);

}  // namespace hwbridge
