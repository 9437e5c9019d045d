// What a serial port and its device agree on.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/text.h"
#include "platform/kernel/event.h"

namespace os::serial {

enum Code : uint32_t { kGetSettings = 0x1B0001, kSetSettings, kSetTimeouts, kSetQueues, kGetStatus };

inline Result<Event> ChangeEvent(std::u16string_view port_name) {
  return Event::Create(u"SYSTEM/Serial/" + ToUpper(port_name), ResetMode::kAutomatic);
}

}  // namespace os::serial
