// Threads for bringing up a board, which are off by default.
#pragma once

#include <atomic>

namespace smu {

// Takes every power notification, for a debugger to stop at.
void MonitorPowerState();
// Wakes now and then, for the same.
void WatchSystem();

// Shows that the system is alive, by changing an indicator's colour.
class IndicatorTest {
 public:
  void Serve();
  void PowerUp() { needs_set_up_ = true; }

 private:
  std::atomic<bool> needs_set_up_ = true;
};

}  // namespace smu
