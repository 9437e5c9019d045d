#pragma once

#include <optional>
#include <vector>

#include "platform/devices/driver.h"
#include "platform/kernel/timer.h"
#include "platform/power/activity_timers.h"
#include "platform/power/device_power.h"

namespace power {

// What feeds the unit.
struct Supply {
  os::PowerStatus status{.on_mains = true, .battery_percent = 100};
  bool gauge_answers = true;
};

// There is one, in the device manager, for as long as that runs. A thread of its own takes the system down and up
// again, so that nothing depends on whoever asked for it.
class PowerManager {
 public:
  enum class Phase : uint8_t { kOn, kSuspending, kSuspended, kResuming };

  static PowerManager& Start(Supply supply);
  // Null in any other process.
  static PowerManager* Running();

  // Returns at once.
  void BeginSuspend();
  // While the system is still going down, it comes up again as soon as it is down.
  void Wake();
  Phase phase();
  // Those of the suspend that is under way.
  uint32_t TakeSuspendOptions();

  void SetEventAfterResume(const os::Event& event);
  void ChangeSupply(Supply supply);

 private:
  struct Subscriber {
    os::MessageQueue queue;
    uint32_t kinds;
  };

  explicit PowerManager(Supply supply);

  os::Status Answer(const os::ControlRequest& request);
  os::Status SuspendAndWait(uint32_t options);
  os::Status Subscribe(const os::ControlRequest& request);
  os::Result<os::PowerStatus> ReadStatus();
  void RestartIdleTimer();

  void Run();
  void GoDown();
  void ComeUp();
  void Notify(os::PowerNotification notification);

  os::CriticalSection section_;
  os::Condition changed_{section_};
  Supply supply_;
  Phase phase_ = Phase::kOn;
  bool suspend_wanted_ = false;
  uint32_t suspend_options_ = 0;
  bool wake_wanted_ = false;
  uint32_t suspends_ = 0;  // begun
  uint32_t resumes_ = 0;   // completed
  std::vector<const os::Event*> set_after_resume_;
  std::vector<Subscriber> subscribers_;

  DevicePower devices_;
  ActivityTimers activity_timers_;
  os::Timer idle_timer_{[this] { BeginSuspend(); }};
  os::Thread thread_;
};

}  // namespace power
