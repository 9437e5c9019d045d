// Events inside one process.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "platform/kernel/event.h"

namespace kernel {
class ThreadContext;
}

namespace os {

class SignalWait;

// The state of an unnamed event, or of a thread's end. One lock guards all of a process's signals, so that a wait on
// several of them takes exactly one.
class Signal {
 public:
  Signal(ResetMode mode, bool set) : mode_(mode), set_(set) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal();

  void Set() { Release(true); }
  void Pulse() { Release(false); }
  void Reset();
  bool IsSet() const;

  // Undoes a wait's taking of it.
  void GiveBack();

  Waitable waitable() { return {.kind = Waitable::Kind::kSignal, .signal = this}; }

  std::atomic<uint32_t> data = 0;

 private:
  friend class SignalWait;

  void Release(bool stay_set);

  const ResetMode mode_;
  bool set_;
  std::vector<SignalWait*> waits_;  // the oldest first
};

// A thread's wait for the signals among `objects`. It takes the first that is set, now or until Finish.
class SignalWait {
 public:
  SignalWait(std::span<const Waitable> objects, const kernel::ThreadContext& thread);
  SignalWait(const SignalWait&) = delete;
  SignalWait& operator=(const SignalWait&) = delete;

  bool ended() const { return ended_; }

  // Takes nothing from here on, and tells what ended the wait, if anything has.
  std::optional<WaitResult> Finish();

 private:
  friend class Signal;

  void End(const Signal& by, WaitResult::Outcome outcome);
  void Withdraw();

  const std::span<const Waitable> objects_;
  const kernel::ThreadContext& thread_;
  bool has_signals_;
  std::optional<WaitResult> result_;
  std::atomic<bool> ended_ = false;
};

}  // namespace os
