#pragma once

#include "system/dvf/events.h"
#include "system/dvf/speed_steps.h"

namespace dvf {

// Makes every decision on the speed: from the user's settings, the load, and whether the devices are idle.
class Governor {
 public:
  Governor(const Hardware& hardware, Conditions& conditions, const Events& events, SpeedSteps& steps,
           const Thresholds& thresholds);

  // Each is the body of a thread.
  void Serve();
  void WatchDevices();

  bool in_slow_clock() const { return in_slow_clock_; }

 private:
  // In the order of their events.
  enum class Reason : uint8_t { kLoad, kKeepAlive, kOverride, kDevicesIdle, kKeepTurbo, kSettings };

  void Handle(Reason reason);
  bool FollowForcedSlowClock();
  void HandleInTurbo(Reason reason);
  void HandleFreely(Reason reason);
  void RunPolicy();
  void FollowSpeedSettings();
  void UpdateState();
  void SetSlowClock(bool slow);
  void PublishRunState() const;
  SpeedSteps::PeripheralClock PeripheralClock() const;

  const Hardware& hardware_;
  Conditions& conditions_;
  const Events& events_;
  SpeedSteps& steps_;
  const Thresholds thresholds_;

  std::atomic<bool> in_slow_clock_ = false;
  std::atomic<bool> devices_inactive_ = false;
  bool automatic_ = false;
  bool keep_turbo_ = false;
  bool keep_alive_ = false;
};

}  // namespace dvf
