#pragma once

#include <optional>

#include "platform/kernel/event.h"

namespace dvf {

// The driver's named events. The first six wake the governor.
struct Events {
  // Nothing, after a line in the log, when one cannot be made.
  static std::optional<Events> Create();

  os::Event cpu_threshold;
  os::Event keep_alive;
  os::Event override_low_power;
  os::Event devices_timed_out;
  os::Event keep_turbo_update;
  os::Event change_mode;
  os::Event devices_activity;  // for the power manager
  os::Event not_slow_clock;    // pulsed for other drivers
};

}  // namespace dvf
