// The exchange with a card that saves power.

#include "wlan/qm47bg/power_save.h"

#include <algorithm>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

constexpr size_t kMostCommands = 2;
constexpr auto kRetryDelay = 10ms;
constexpr auto kLongestSleep = 2000ms;
constexpr auto kPauseAfterRefusal = 3500ms;
constexpr auto kWakingTime = 1s;

constexpr uint32_t kLongestSilence = 5000;  // ms
constexpr unsigned kMostProds = 2;
constexpr auto kProdPause = 10ms;

}  // namespace

// ---- Commands ----

void PowerSave::Enter() {
  in_transition_ = true;
  Send(Action::kEnterPowerSave);
}

void PowerSave::ConfirmSleep() {
  in_transition_ = true;
  Send(Action::kSleepConfirmed);
}

void PowerSave::Send(Action action) {
  if (adapter_.removed) return;
  if (waiting_.size() + command_outstanding() >= kMostCommands) FlushCommands();
  waiting_.push_back(action);
  DownloadWaiting();
}

void PowerSave::DownloadWaiting() {
  // The card takes one command at a time: these wait for an answer to the queue's, or for the card to be ready again.
  for (; !command_outstanding() && !waiting_.empty() && !adapter_.commands.busy(); waiting_.pop_front()) {
    const Action action = waiting_.front();
    Message message = command::PowerSave(action, adapter_.settings.wake_up_period);
    adapter_.commands.Stamp(message);
    // No reply tells when the card is done with a sleep confirmation: only its status does.
    if (!adapter_.card.DownloadCommand(message.bytes())) return retry_timer_.Start(kRetryDelay);

    if (action != Action::kSleepConfirmed) {
      outstanding_ = action;
      if (action == Action::kEnterPowerSave && awake()) state_ = State::kEntered;
    } else {
      // A card that goes to sleep does not reply.
      if (state_ == State::kSleepRequested) {
        NoteSignOfLife();
        state_ = State::kAsleep;
      }
      sleep_timer_.Start(kLongestSleep);
    }
  }
}

void PowerSave::FlushCommands() {
  outstanding_.reset();
  waiting_.clear();
  retry_timer_.Stop();
}

void PowerSave::TakeReply(const Message& reply) {
  const Action action = *std::exchange(outstanding_, std::nullopt);
  const bool refused_to_enter = action == Action::kEnterPowerSave && reply.header().result != 0;
  if (action == Action::kExitPowerSave) Exited();
  if (refused_to_enter && on_ && adapter_.link.connected()) {
    in_transition_ = false;
    flags_timer_.Start(kPauseAfterRefusal);
  }
  DownloadWaiting();
  if (awake() && !refused_to_enter) adapter_.commands.Resume();
}

void PowerSave::Exited() {
  if (state_ == State::kSleepRequested) return;
  state_ = State::kAwake;
  in_transition_ = false;
  sleep_timer_.Stop();
  adapter_.transmitter.Resume();
  if (AnyHold()) on_ = false;
  adapter_.host.SendResourcesAvailable();
}

// ---- The card's cycle ----

void PowerSave::NoteSignOfLife() {
  sleep_timer_.Stop();
  last_wake_ = os::TickCount();
  prods_ = 0;
}

void PowerSave::CardWoke() {
  NoteSignOfLife();
  in_transition_ = false;
  frame_refused_ = false;
  Transmitter& transmitter = adapter_.transmitter;

  if (!on_) {
    state_ = State::kAwake;
    wake_requested_ = false;
    Exit();
  } else {
    if (asleep()) state_ = State::kEntered;
    if (std::exchange(wake_requested_, false) || (transmitter.has_queue() && !transmitter.busy())) {
      in_transition_ = true;
      Exit();
    } else {
      transmitter.Resume();
    }
  }
  adapter_.host.SendResourcesAvailable();
}

void PowerSave::CardAsksToSleep() {
  NoteSignOfLife();
  if (awake() || state_ == State::kSleepRequested) return;
  if (outstanding_ == Action::kExitPowerSave) return Exit();
  // An exit that the card was not ready for goes out as soon as it is, and the card is to stay awake for it.
  if (std::ranges::find(waiting_, Action::kExitPowerSave) != waiting_.end()) return;
  if (state_ == State::kEntered && (adapter_.commands.busy() || adapter_.transmitter.busy())) return;
  state_ = State::kSleepRequested;
  ConfirmSleep();
}

void PowerSave::CardInterrupted() {
  if (!awake()) state_ = State::kEntered;
}

// ---- A card that has fallen out of its cycle ----

void PowerSave::SleptTooLong() {
  if (!on_) return;
  in_transition_ = true;
  wake_requested_ = false;
  state_ = State::kEntered;
  Exit();
  os::Sleep(kWakingTime);
  adapter_.scanner.ScanForAll();
}

PowerSave::Health PowerSave::CheckCycle() {
  const uint32_t now = os::TickCount();
  // A card that has not been heard since it began to save power is timed from now on.
  if (!on_ || (state_ != State::kEntered && !asleep()) || !last_wake_ || now <= *last_wake_) {
    last_wake_ = now;
  } else if (now - *last_wake_ > kLongestSilence) {
    if (asleep()) {
      Log("Hang FW 5sT-Out,W\r\n");
      return Health::kHung;
    }
    if (prods_ < kMostProds) {
      Prod();
      return Health::kProdded;
    }
    Log("Hang AWAKE 2-Cnt Over,W\r\n");
    prods_ = 0;
    return Health::kHung;
  }
  prods_ = 0;
  return Health::kSound;
}

void PowerSave::Prod() {
  ++prods_;
  wake_requested_ = false;
  last_wake_ = os::TickCount();
  Exit();
  for (const Message& harmless : adapter_.ThresholdCommands()) {
    os::Sleep(kProdPause);
    adapter_.commands.Send(harmless);
  }
  os::Sleep(kProdPause);
}

}  // namespace wlan
