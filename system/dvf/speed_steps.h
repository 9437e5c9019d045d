#pragma once

#include "platform/kernel/lock.h"
#include "system/dvf/clock_changer.h"
#include "system/dvf/policy.h"
#include "system/dvf/regulator.h"

namespace dvf {

struct OperatingPoints {
  OperatingPoint slow_clock;
  OperatingPoint low;
  OperatingPoint middle;
  OperatingPoint before_turbo;
  OperatingPoint high;
};

// Moves the processor between its operating points, one change at a time. The voltage is always enough for the clock.
class SpeedSteps {
 public:
  enum class PeripheralClock : uint8_t { kKept, kStopped };

  // For a regulator that has been detected. The board boots at the middle point.
  SpeedSteps(const Hardware& hardware, const Conditions& conditions, const Regulator& regulator,
             const FrameSync& frames);

  // These do nothing while changes are suppressed.
  void Select(Level level);
  void EnterSlowClock(PeripheralClock peripheral_clock);
  void LeaveSlowClock();

  // The processor resumes at the point at which it was suspended, and is then brought back to its level.
  void ClimbForSuspend();
  void RestoreAfterResume(bool slow_clock);

  Level level() const { return level_; }
  bool change_running() const { return change_running_; }

 private:
  enum class RunLevel : uint32_t { kSlowClock, kLow, kMiddle, kBeforeTurbo, kHigh };

  template <typename Steps>
  void Change(Steps steps);
  template <typename Steps>
  void ChangeUnlessSuppressed(Steps steps);

  void StepToMiddle();
  void ClockUpToHigh();
  void StepIntoSlowClock(PeripheralClock peripheral_clock);
  void StepOutOfSlowClock();
  void ClockOutOfSlowClock();

  bool OnSlowClock() const;
  void Apply(const OperatingPoint& point);
  void SetVoltage(const OperatingPoint& point) const;
  void SetRefreshInterval(uint32_t interval) const;
  void Publish(RunLevel run_level) const;
  void Pause() const;

  const Hardware& hardware_;
  const Conditions& conditions_;
  const Regulator& regulator_;
  ClockChanger clock_;
  const OperatingPoints points_;
  os::CriticalSection section_;
  std::atomic<Level> level_ = Level::kMiddle;
  std::atomic<bool> change_running_ = false;
};

}  // namespace dvf
