// The power manager's requests to a driver.
#pragma once

#include "platform/devices/driver.h"
#include "platform/power/power.h"

// Answers os::kControlPowerCapabilities with nothing but the device's states, a bit each.
inline int32_t ReportPowerStates(const os::ControlRequest& request, uint8_t states) {
  if (request.output().empty()) return os::Refuse(os::Error::kInvalidParameter);
  if (!request.Answer(os::PowerCapabilities{.states = states})) return os::Refuse(os::Error::kInsufficientBuffer);
  os::SetLastError(os::Error::kNone);
  return true;
}
