// What all parts of the driver work on.
#pragma once

#include <atomic>
#include <optional>

#include "platform/devices/hardware.h"
#include "platform/registry/registry.h"
#include "sharedregions.h"

namespace dvf {

inline constexpr os::KeyPath kSettingsKey = os::LocalMachine(u"Drivers\\BuiltIn\\DVF");

inline uint32_t Setting(const char16_t* name, uint32_t fallback) {
  return os::ReadDword(kSettingsKey, name).value_or(fallback);
}

// The bit of ActivityFlagsWord that is ours: the processor has work to do.
inline constexpr uint32_t kProcessorActive = 0x400;

struct Hardware {
  static std::optional<Hardware> Map();

  // The words of the two shared regions.
  uint32_t Get(DvfSharedRegion word) const { return shared.Read(os::Register32{word}); }
  uint32_t Get(SharedDriverPage word) const { return page.Read(os::Register32{word}); }
  void Set(DvfSharedRegion word, uint32_t value) const { shared.Write(os::Register32{word}, value); }
  void Set(SharedDriverPage word, uint32_t value) const { page.Write(os::Register32{word}, value); }

  uint32_t TimerCount() const;
  // Each waits without giving up the processor.
  void SpinMicroseconds(uint32_t count) const;
  void SpinMilliseconds(uint32_t count) const;

  os::Region shared;
  os::Region page;
  os::Region timer;
  os::Region clocks;
  os::Region display;
  os::Region pins;
  os::Region power_manager;
  os::Region memory;
  os::Region debug_port;
};

struct Conditions {
  std::atomic<bool> slow_clock_forced = false;
  std::atomic<bool> changes_suppressed = false;  // from just before a suspend until the resume
  std::atomic<bool> must_not_sleep = false;      // from the power-down to the end of the power-up
};

}  // namespace dvf
