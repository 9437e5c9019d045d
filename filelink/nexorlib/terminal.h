// What NexorLib knows and asks of the terminal that it runs on.
#pragma once

#include <optional>

#include "filelink/engine/engine_build.h"
#include "platform/loader/library.h"

namespace nexor {

class Terminal {
 public:
  Terminal();

  const EngineBuild& build() const { return build_; }
  bool HasComPort() const;
  bool HasUsbPort() const;

  // A hold is taken only when nobody else has one, and only that one is given up.
  void HoldAutomaticPowerOff();
  void ReleaseAutomaticPowerOff();

  // Switches whatever carries the model's wireless card. Returns the system function's result, 0 without one.
  int32_t SwitchWireless(bool on) const;

 private:
  // Nothing when DeviceCore or the function is missing.
  template <typename... Arguments>
  std::optional<int32_t> Call(const char* name, Arguments... arguments) const;

  EngineBuild build_;
  std::optional<os::Library> device_core_;
  bool holds_power_off_ = false;
};

}  // namespace nexor
