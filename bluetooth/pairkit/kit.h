// The stack kit's results in the library's form.
#pragma once

#include "bttypes.h"
#include "outside/rt_api/rt_api.h"

namespace pairkit {

inline constexpr uint32_t kRadio = 0;

constexpr int32_t FromKit(int32_t result) {
  if (result >= 0) return result;
  switch (result) {
    case -81: return 13;
    case -82:
    case -85: return 0x7FFC;
    case -83: return 0x7FFD;
    case -84: return 0x7FFE;
    default: break;
  }
  const uint32_t code = 0U - static_cast<uint32_t>(result);
  const auto detail = static_cast<int32_t>(code & 0xFFFF);
  switch (code >> 16) {
    case 0x40:
    case 0x90:
    case 0xB0:
    case 0xC0:
    case 0xD0:
    case 0xE0: return static_cast<int32_t>(code);
    // This group's details are counted down from the top of the serial-port server's.
    case 0x30: return 0xD00000 | (0x8000 - detail);
    default: return detail;
  }
}

// For the arguments that are 0 or 1.
constexpr bool IsSwitch(int32_t value) { return value == 0 || value == 1; }

}  // namespace pairkit
