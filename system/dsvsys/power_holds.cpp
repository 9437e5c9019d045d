#include "system/dsvsys/power_holds.h"

#include "hwbridge.h"
#include "platform/ui/keyboard.h"

namespace dsv {
namespace {

constexpr auto kKeepAlivePeriod = 30s;
constexpr int kTimeCriticalPriority = 0;

}  // namespace

PowerHolds::PowerHolds()
    : keep_alive_(os::Thread::Start("ApoKeepAlive", [this] { ApoKeepAliveThread(); }).value_or({})) {}

void PowerHolds::DisableApo() {
  const os::Lock lock(section_);
  ++apo_holds_;
}

void PowerHolds::EnableApo() {
  const os::Lock lock(section_);
  if (apo_holds_ > 0) --apo_holds_;
}

bool PowerHolds::LockPowerOff() {
  const os::Lock lock(section_);
  if (power_off_locks_ == 0 && !HwBridge_DisablePowerOff()) return false;
  ++power_off_locks_;
  return true;
}

bool PowerHolds::UnlockPowerOff() {
  const os::Lock lock(section_);
  // ForgetLocks may not wait for the section, so the count can drop to 0 under our hands.
  int32_t locks = power_off_locks_;
  if (locks == 0 || !power_off_locks_.compare_exchange_strong(locks, locks - 1)) return false;
  return locks > 1 || HwBridge_EnablePowerOff();
}

void PowerHolds::ApoKeepAliveThread() const {
  os::SetThreadPriority(kTimeCriticalPriority);
  do {
    // No window acts on this key, but the system counts it as the user's activity.
    if (apo_disabled()) {
      ui::InjectKey(ui::Key::kNone, true);
      ui::InjectKey(ui::Key::kNone, false);
    }
  } while (os::Sleep(kKeepAlivePeriod));
}

}  // namespace dsv
