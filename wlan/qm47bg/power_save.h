// When the card may save power, and the exchange by which it falls asleep and wakes.
//
//            enter              sleep request                  confirmed
//   kAwake --------> kEntered ----------------> kSleepRequested --------> kAsleep
//      ^     exit     |   ^              the card wakes or interrupts        |
//      +--------------+   +--------------------------------------------------+
#pragma once

#include <deque>

#include "wlan/qm47bg/message.h"

namespace wlan {

class PowerSave {
 public:
  explicit PowerSave(WlanAdapter& adapter);

  // The current mode. The configured one is in the settings.
  bool on() const { return on_; }
  bool awake() const { return state_ == State::kAwake; }
  bool listening() const { return awake() || state_ == State::kEntered; }
  bool asleep() const { return state_ == State::kAsleep; }
  // Commands must wait until power save has been left.
  bool dozing() const { return on_ && !awake(); }
  bool in_transition() const { return in_transition_; }
  bool command_outstanding() const { return outstanding_.has_value(); }
  bool association_hold() const { return association_hold_.armed(); }

  // ---- The policy (power_policy.cpp) ----

  void Associated();
  void Disconnected();
  void TurnOff() { on_ = false; }
  void FollowDisplay();
  void JudgeLevel(int32_t average);
  void HoldForTraffic();
  void HoldForScan();
  void AwaitKeySettling();
  void CountFrame() { ++frames_this_second_; }
  void StopCountingTraffic() { traffic_timer_.Stop(); }
  // No command is left.
  void EnterIfIdle();
  void FrameSent();
  void NoteFrameRefused() { frame_refused_ = true; }
  // Stops every timer and takes the card to be awake.
  void Stop();

  // ---- The exchange (power_save.cpp) ----

  // Power save is to be left when the card next wakes.
  void RequestWake() { wake_requested_ = true; }
  void Exit() { Send(Action::kExitPowerSave); }
  // Those that waited for the card, once the queue's command is done.
  void DownloadWaiting();
  void Exited();
  void TakeReply(const Message& reply);
  void FlushCommands();

  void CardWoke();
  void CardAsksToSleep();
  // Whatever interrupts is not asleep.
  void CardInterrupted();

  enum class Health : uint8_t { kSound, kProdded, kHung };
  // For the hang check: whether the card has kept to its cycle.
  Health CheckCycle();
  bool ExpectsScratch() const { return !on_ || state_ == State::kEntered; }

 private:
  enum class State : uint8_t { kAwake, kEntered, kAsleep, kSleepRequested };

  bool AnyHold() const { return low_level_hold_ || traffic_hold_.armed() || scan_hold_.armed(); }
  bool HoldsApply() const;
  void TurnOnUnlessHeld();
  void EndAssociationHold();
  void JudgeTraffic();
  void ClearFlags();

  void Enter();
  void ConfirmSleep();
  void Send(Action action);
  void NoteSignOfLife();
  void SleptTooLong();
  void Prod();

  WlanAdapter& adapter_;
  bool on_ = false;
  State state_ = State::kAwake;
  bool in_transition_ = false;
  bool wake_requested_ = false;
  bool enter_after_frame_ = false;
  bool frame_refused_ = false;

  bool low_level_hold_ = false;
  bool busy_traffic_ = false;
  unsigned frames_this_second_ = 0;
  ndis::Timer association_hold_;
  ndis::Timer traffic_hold_;
  ndis::Timer scan_hold_;
  ndis::Timer traffic_timer_;
  ndis::Timer flags_timer_;

  // These commands bypass the queue, where everything waits for them.
  std::optional<Action> outstanding_;
  std::deque<Action> waiting_;
  ndis::Timer retry_timer_;  // for the first of them, which the card was not ready for
  ndis::Timer sleep_timer_;
  std::optional<uint32_t> last_wake_;
  unsigned prods_ = 0;
};

}  // namespace wlan
