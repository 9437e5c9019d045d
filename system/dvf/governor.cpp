#include "system/dvf/governor.h"

#include "platform/kernel/thread.h"
#include "system/common/speed_settings.h"

namespace dvf {
namespace {

constexpr uint32_t kDefaultPriority = 100;
constexpr uint32_t kKeepPeripheralClock = 0x1000;

// Lets the devices finish what they are doing before the clock drops.
constexpr auto kSlowClockNotice = 50ms;

// By speed::Fixed.
constexpr std::array kFixedLevels{Level::kHigh, Level::kMiddle, Level::kLow};

}  // namespace

Governor::Governor(const Hardware& hardware, Conditions& conditions, const Events& events, SpeedSteps& steps,
                   const Thresholds& thresholds)
    : hardware_(hardware), conditions_(conditions), events_(events), steps_(steps), thresholds_(thresholds) {
  SetSlowClock(false);
  hardware_.Set(SlowClockVariantWord, hardware_.Get(SlowClockVariantWord) | kKeepPeripheralClock);
  os::WriteDword(speed::kKey, speed::kForceSlowClock, 0).Ignore();
}

void Governor::WatchDevices() {
  const auto active = os::Event::Create(u"PowerManager/DevicesActivity_Active", os::ResetMode::kManual, true);
  const auto inactive = os::Event::Create(u"PowerManager/DevicesActivity_Inactive", os::ResetMode::kManual);
  if (!active || !inactive) return;
  do {
    devices_inactive_ = false;
    if (!inactive->Wait()) return;
    devices_inactive_ = true;
    events_.devices_timed_out.Set();
  } while (active->Wait());
}

void Governor::Serve() {
  os::SetThreadPriority(static_cast<int>(Setting(u"MainThreadPriority", kDefaultPriority)));
  const std::array events{&events_.cpu_threshold,     &events_.keep_alive,        &events_.override_low_power,
                          &events_.devices_timed_out, &events_.keep_turbo_update, &events_.change_mode};
  std::vector<os::Waitable> waitables;
  waitables.reserve(events.size());
  for (const os::Event* event : events) waitables.push_back(*event);

  events_.change_mode.Set();
  while (const os::WaitResult woken = os::WaitAny(waitables)) {
    // Before anything is read, so that a change that comes meanwhile is not lost.
    events[woken.index]->Reset();
    Handle(static_cast<Reason>(woken.index));
  }
}

void Governor::Handle(Reason reason) {
  if (reason == Reason::kSettings && FollowForcedSlowClock()) return;
  if (conditions_.slow_clock_forced || (!automatic_ && reason != Reason::kSettings)) {
    return events_.not_slow_clock.Pulse();
  }
  if (keep_turbo_) return HandleInTurbo(reason);

  HandleFreely(reason);
  if (!in_slow_clock_) events_.not_slow_clock.Pulse();
}

// True while the user forces it.
bool Governor::FollowForcedSlowClock() {
  const bool forced = speed::Read(speed::kForceSlowClock) == 1;
  const bool was_forced = conditions_.slow_clock_forced.exchange(forced);
  if (forced) {
    SetSlowClock(true);
    steps_.EnterSlowClock(PeripheralClock());
  } else if (was_forced) {
    SetSlowClock(false);
    steps_.LeaveSlowClock();
  }
  return forced;
}

void Governor::HandleInTurbo(Reason reason) {
  if (reason == Reason::kKeepTurbo && hardware_.Get(KeepTurboWord) == 0) keep_turbo_ = false;
  if (reason == Reason::kSettings) FollowSpeedSettings();
}

void Governor::HandleFreely(Reason reason) {
  switch (reason) {
    case Reason::kLoad: {
      const bool idle_at_low = !(hardware_.Get(ActivityFlagsWord) & kProcessorActive) && steps_.level() == Level::kLow;
      return idle_at_low ? UpdateState() : RunPolicy();
    }
    case Reason::kKeepAlive: keep_alive_ = true; return UpdateState();
    case Reason::kOverride: return UpdateState();
    case Reason::kDevicesIdle: keep_alive_ = false; return UpdateState();
    case Reason::kKeepTurbo:
      if (hardware_.Get(KeepTurboWord) == 0) return;
      keep_alive_ = true;
      UpdateState();
      keep_turbo_ = true;
      return steps_.Select(Level::kHigh);
    case Reason::kSettings: return FollowSpeedSettings();
  }
}

void Governor::RunPolicy() {
  const Profile profile{hardware_.Get(ProfileStateWord)};
  if (const std::optional<Level> level =
          ChooseLevel(hardware_.Get(CpuLoadWord), profile, steps_.level(), thresholds_)) {
    steps_.Select(*level);
  }
}

void Governor::FollowSpeedSettings() {
  automatic_ = speed::Read(speed::kAutomatic) == 1;
  if (automatic_) {
    // Whoever has asked for turbo may still want it.
    keep_turbo_ = false;
    return events_.keep_turbo_update.Set();
  }
  keep_alive_ = true;
  UpdateState();
  const uint32_t fixed = speed::Read(speed::kFixed);
  if (fixed < kFixedLevels.size()) steps_.Select(kFixedLevels[fixed]);
}

// Leaves the slow clock when anything is active, and enters it when nothing is and the board allows it.
void Governor::UpdateState() {
  const bool active = keep_alive_ || hardware_.Get(ActivityFlagsWord) != 0;
  if (active && in_slow_clock_) {
    in_slow_clock_ = false;
    steps_.LeaveSlowClock();
    if (devices_inactive_ && keep_alive_) events_.devices_activity.Set();
  } else if (!active && !in_slow_clock_ && devices_inactive_ && hardware_.Get(SlowClockEnableWord) != 0) {
    in_slow_clock_ = true;
    os::Sleep(kSlowClockNotice);
    steps_.EnterSlowClock(PeripheralClock());
  }
  // The power controller learns of a change of the clock only once it has been made.
  PublishRunState();
}

void Governor::SetSlowClock(bool slow) {
  in_slow_clock_ = slow;
  PublishRunState();
}

void Governor::PublishRunState() const {
  hardware_.Set(PowerStateWord, in_slow_clock_ ? DVF_STATE_SLOW_CLOCK : DVF_STATE_RUN);
}

SpeedSteps::PeripheralClock Governor::PeripheralClock() const {
  using enum SpeedSteps::PeripheralClock;
  return hardware_.Get(SlowClockVariantWord) != 0 ? kKept : kStopped;
}

}  // namespace dvf
