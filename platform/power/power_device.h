// The device through which every process reaches the power manager. Private to the platform.
#pragma once

#include <cstdint>
#include <string_view>

namespace power {

inline constexpr std::u16string_view kPowerDevice = u"PWR0:";

enum PowerCode : uint32_t {
  kSuspend,
  kGetDeviceState,  // in: the device's name; out: its state
  kSetDeviceState,  // in: the state, then the device's name
  kSubscribe,       // in: a Subscription
  kGetStatus,       // out: an os::PowerStatus
  kResetIdleTimer,
};

struct Subscription {
  uint32_t queue_token;
  uint32_t kinds;
};

}  // namespace power
