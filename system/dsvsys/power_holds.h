#pragma once

#include <atomic>

#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"

namespace dsv {

// The two nesting counts by which programs keep the terminal on. They belong to no open handle, so a program that ends
// leaves its holds in force.
class PowerHolds {
 public:
  PowerHolds();

  void DisableApo();
  void EnableApo();
  bool apo_disabled() const { return apo_holds_ > 0; }

  // Only the first lock and the last unlock reach the power controller. An unlock without a lock fails.
  bool LockPowerOff();
  bool UnlockPowerOff();
  bool power_off_locked() const { return power_off_locks_ > 0; }
  // The power controller drops its own lock at a resume.
  void ForgetLocks() { power_off_locks_ = 0; }

 private:
  void ApoKeepAliveThread() const;

  os::CriticalSection section_;
  std::atomic<int32_t> apo_holds_ = 0;
  std::atomic<int32_t> power_off_locks_ = 0;
  os::Thread keep_alive_;
};

}  // namespace dsv
