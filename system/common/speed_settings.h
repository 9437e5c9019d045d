// The user's choice of processor speed, which SMU writes and DVF_WinCE follows.
#pragma once

#include "platform/registry/registry.h"

namespace speed {

inline constexpr os::KeyPath kKey = os::CurrentUser(u"ControlPanel\\Speed");

// The first two count when they are 1, and each overrules those after it. A missing value is 0.
inline constexpr char16_t kForceSlowClock[] = u"Force13M";
inline constexpr char16_t kAutomatic[] = u"AutoSpeedStepOn";
inline constexpr char16_t kFixed[] = u"SpeedMode";

enum Fixed : uint32_t { kHigh, kMiddle, kLow };

// A manual event, set after a change.
inline constexpr char16_t kChangedEvent[] = u"DVF/ChangeMode";

// Creates the key where it is missing; UINT32_MAX when that fails.
inline uint32_t Read(const char16_t* name) {
  const os::Result<os::RegistryKey> key = os::RegistryKey::Create(kKey);
  return key ? key->ReadDword(name).value_or(0) : UINT32_MAX;
}

}  // namespace speed
