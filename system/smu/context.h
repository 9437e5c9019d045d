#pragma once

#include <vector>

#include "platform/devices/driver.h"
#include "platform/kernel/lock.h"
#include "platform/power/power.h"
#include "system/smu/diagnostics.h"
#include "system/smu/interrupts.h"
#include "system/smu/power_button.h"
#include "system/smu/temperature.h"

namespace smu {

// The running driver: its threads and its control codes.
class SmuContext {
 public:
  explicit SmuContext(PowerBoard board);

  int32_t Control(const os::ControlRequest& request);
  void PowerDown() { board_.PowerDown(); }
  void PowerUp();

 private:
  void StartThreads();
  int32_t ControlInTurn(const os::ControlRequest& request);
  int32_t SetDeviceState(const os::ControlRequest& request);
  int32_t SuspendForLowVoltage(const os::ControlRequest& request) const;

  PowerBoard board_;
  PowerInterrupts interrupts_{board_};
  PowerButton button_{board_};
  TemperatureGuard temperature_{board_};
  IndicatorTest indicator_test_;
  os::CriticalSection turn_;
  std::atomic<os::DevicePowerState> device_state_ = os::DevicePowerState::kD0;
  std::vector<os::Thread> threads_;
};

}  // namespace smu
