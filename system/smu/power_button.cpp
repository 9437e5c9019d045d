#include "system/smu/power_button.h"

#include "platform/power/power.h"
#include "platform/ui/handle.h"
#include "system/smu/interface.h"

namespace smu {
namespace {

constexpr auto kHoldPollPeriod = 10ms;
constexpr auto kReleasePollPeriod = 100ms;
constexpr auto kWatchPeriod = 1s;
constexpr uint32_t kDefaultReadySeconds = 10;

void Announce(uint32_t power_event) { ui::Broadcast({ui::kPowerBroadcast, power_event}); }

}  // namespace

void PowerButton::Serve() {
  const os::Event pressed = CreateNotice(u"smu.powerbutton", os::ResetMode::kAutomatic);
  os::Thread watcher;
  if (board_.settings().key_watcher_thread) {
    watcher = os::Thread::Start("PowerKeyWatch", [&] { WatchKey(pressed); }).value_or({});
  }
  const os::Result<os::Thread> ready_timer = os::Thread::Start("PowerKeyReady", [this] { TimeReadiness(); });
  os::SetThreadPriority(static_cast<int>(board_.settings().power_button_priority));

  for (watcher_armed_.Set(); pressed.Wait(); watcher_armed_.Set()) {
    board_.SignalUserActivity();
    if (not_ready_ || !board_.PowerKeyAllowed()) continue;
    if (HeldLongEnough()) HandlePress();
    announced_this_press_ = false;
  }
}

bool PowerButton::HeldLongEnough() const {
  const os::Deadline long_enough = std::chrono::seconds(board_.settings().key_sense_half_seconds / 2);
  while (!long_enough.passed()) {
    if (!board_.PowerKeyDown() || !os::Sleep(kHoldPollPeriod)) return false;
  }
  return board_.PowerKeyDown();
}

void PowerButton::HandlePress() {
  board_.Snapshot(PowerKeySnapshot);
  board_.SetCause(Cause::kPowerKey);
  if (locked_) {
    AnnounceVirtualOff();
  } else {
    kLog.Info("PowerKey");
    board_.Suspend();
  }
  while (board_.PowerKeyDown() && os::Sleep(kReleasePollPeriod)) {
  }
}

void PowerButton::AnnounceVirtualOff() {
  if (board_.settings().repeat_message) {
    if (!announced_this_press_.exchange(true)) Announce(ui::kPowerSuspend);
  } else if (!virtually_off_.exchange(true)) {
    Announce(ui::kPowerSuspend);
  } else if (os::ReadDword(kSettingsKey, kVirtualOffMode).value_or(0) != 0) {
    virtually_off_ = false;
    Announce(ui::kPowerResume);
  }
}

// For a board on which nobody announces the key.
void PowerButton::WatchKey(const os::Event& pressed) {
  while (watcher_armed_.Wait()) {
    while (os::Sleep(kWatchPeriod) && !board_.PowerKeyDown()) announced_this_press_ = false;
    pressed.Set();
  }
}

void PowerButton::TimeReadiness() {
  while (resumed_.Wait()) {
    os::Sleep(std::chrono::seconds(os::ReadDword(kSettingsKey, kKeyReadyTime).value_or(kDefaultReadySeconds)));
    not_ready_ = false;
  }
}

void PowerButton::PowerUp() {
  not_ready_ = true;
  locked_ = false;
  virtually_off_ = false;
  announced_this_press_ = false;
  os::SetEventAfterResume(resumed_);
}

}  // namespace smu
