// When power is saved: not just after an association, traffic or a list scan, and not at a poor level.

#include "wlan/qm47bg/adapter.h"

namespace wlan {
namespace {

constexpr unsigned kBusyFramesPerSecond = 11;
constexpr auto kKeySettlingTime = 2000ms;
constexpr uint32_t kJustWoken = 10;  // ms

}  // namespace

PowerSave::PowerSave(WlanAdapter& adapter)
    : adapter_(adapter),
      association_hold_(adapter.host.timers(), [this] { EndAssociationHold(); }),
      traffic_hold_(adapter.host.timers(), [this] { TurnOnUnlessHeld(); }),
      scan_hold_(adapter.host.timers(), [this] { TurnOnUnlessHeld(); }),
      traffic_timer_(adapter.host.timers(), [this] { JudgeTraffic(); }),
      flags_timer_(adapter.host.timers(), [this] { ClearFlags(); }),
      retry_timer_(adapter.host.timers(), [this] { DownloadWaiting(); }),
      sleep_timer_(adapter.host.timers(), [this] { SleptTooLong(); }) {}

void PowerSave::Associated() {
  const Settings& settings = adapter_.settings;
  if (settings.roaming) {
    on_ = settings.association_hold == 0 && settings.power_save;
    if (settings.association_hold != 0) association_hold_.Start(os::Milliseconds(settings.association_hold));
  }
  if (on_ && settings.count_traffic) {
    busy_traffic_ = false;
    if (!traffic_timer_.armed()) traffic_timer_.StartPeriodic(1s);
  }
  // The card stays awake for the key handshake.
  if (on_ && adapter_.security.encryption() == ndis::EncryptionStatus::kTkipKeyAbsent) busy_traffic_ = true;
  last_wake_.reset();
  prods_ = 0;
}

void PowerSave::Disconnected() {
  RequestWake();
  association_hold_.Stop();
  flags_timer_.Stop();
}

void PowerSave::Stop() {
  for (ndis::Timer* timer : {&association_hold_, &traffic_hold_, &scan_hold_, &traffic_timer_, &flags_timer_,
                             &retry_timer_, &sleep_timer_}) {
    timer->Stop();
  }
  state_ = State::kAwake;
  in_transition_ = false;
}

void PowerSave::FollowDisplay() {
  if (adapter_.settings.power_save_follows_display) on_ = !DisplayIsOn();
}

// ---- Holds ----

void PowerSave::EndAssociationHold() {
  if (AnyHold()) {
    on_ = false;
  } else if (adapter_.roaming.average() >= adapter_.settings.PowerSaveLevel()) {
    on_ = adapter_.settings.power_save;
  } else {
    low_level_hold_ = true;
  }
}

void PowerSave::JudgeLevel(int32_t average) {
  if (association_hold() || !adapter_.settings.power_save) return;
  if (average < adapter_.settings.PowerSaveLevel()) {
    low_level_hold_ = true;
  } else if (std::exchange(low_level_hold_, false)) {
    TurnOnUnlessHeld();
  }
}

bool PowerSave::HoldsApply() const {
  return !association_hold() && adapter_.settings.power_save && adapter_.link.infrastructure();
}

void PowerSave::HoldForTraffic() {
  const os::Milliseconds time(adapter_.settings.traffic_hold);
  if (time != 0ms && HoldsApply()) traffic_hold_.Start(time);
}

void PowerSave::HoldForScan() {
  const os::Milliseconds time(adapter_.settings.scan_hold);
  if (time != 0ms && HoldsApply()) scan_hold_.Start(time);
}

void PowerSave::TurnOnUnlessHeld() {
  if (!AnyHold()) on_ = true;
}

// ---- Traffic ----

void PowerSave::JudgeTraffic() {
  if (adapter_.removed) return;
  const bool busy = std::exchange(frames_this_second_, 0) >= kBusyFramesPerSecond;
  if (std::exchange(busy_traffic_, busy) == busy) return;
  if (busy) {
    RequestWake();
  } else {
    Enter();
  }
}

void PowerSave::AwaitKeySettling() { flags_timer_.Start(kKeySettlingTime); }

void PowerSave::ClearFlags() {
  wake_requested_ = false;
  busy_traffic_ = false;
}

void PowerSave::EnterIfIdle() {
  if (!on_ || !awake() || !adapter_.link.connected() || busy_traffic_) return;
  if (adapter_.transmitter.busy()) {
    in_transition_ = true;
    enter_after_frame_ = true;
  } else if (!AnyHold()) {
    Enter();
  }
}

void PowerSave::FrameSent() {
  const bool more_to_come =
      frame_refused_ && last_wake_ && MillisecondsBetween(*last_wake_, os::TickCount()) < kJustWoken;
  if (state_ == State::kSleepRequested && !more_to_come) ConfirmSleep();

  if (!awake() || !std::exchange(enter_after_frame_, false)) return;
  in_transition_ = false;
  if (on_ && adapter_.link.infrastructure() && !AnyHold()) Enter();
}

}  // namespace wlan
