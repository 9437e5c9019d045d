/*
 * Lets threads wait on signals inside one process, with all state guarded by signals_mutex. A
 * SignalWait either takes a signal that is already set or queues itself on each of its signals.
 * Release later ends queued waits from the oldest on, and End removes the wait from all its
 * queues, so it takes no more than one signal. Finish must run before a SignalWait is destroyed,
 * since the queues hold bare pointers to it.
 */
#include "platform/kernel/client/signal.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>

#include "platform/kernel/client/thread_context.h"

namespace os {
namespace {

constinit std::mutex signals_mutex;

// A test may fork while its other threads wait.
[[gnu::constructor]] void KeepMutexUsableInChildren() {
  // Holding the mutex across the fork means that no other thread has it at that moment. A child
  // would otherwise inherit a lock whose owner does not exist there.
  const auto unlock = [] { signals_mutex.unlock(); };
  pthread_atfork([] { signals_mutex.lock(); }, unlock, unlock);
}

}  // namespace

Signal::~Signal() {
  const std::lock_guard lock(signals_mutex);
  while (!waits_.empty()) waits_.front()->End(*this, WaitResult::Outcome::kFailed);
}

void Signal::Release(bool stay_set) {
  const std::lock_guard lock(signals_mutex);
  set_ = true;
  // End takes the front wait off the queue, so the loop moves on. With three waits, a manual
  // signal stays set and ends all three, while an automatic one is cleared after the first. With
  // none, Set leaves the signal set and Pulse does not.
  while (set_ && !waits_.empty()) {
    waits_.front()->End(*this, WaitResult::Outcome::kSignalled);
    set_ = mode_ == ResetMode::kManual;
  }
  set_ = set_ && stay_set;
}

void Signal::Reset() {
  const std::lock_guard lock(signals_mutex);
  set_ = false;
}

bool Signal::IsSet() const {
  const std::lock_guard lock(signals_mutex);
  return set_;
}

void Signal::GiveBack() {
  // A manual signal was not cleared when the wait took it, so there is nothing to undo. Set passes
  // an automatic one to the next wait, if there is one.
  if (mode_ == ResetMode::kAutomatic) Set();
}

SignalWait::SignalWait(std::span<const Waitable> objects, const kernel::ThreadContext& thread)
    : objects_(objects), thread_(thread), has_signals_(std::ranges::any_of(objects, &Waitable::signal)) {
  if (!has_signals_) return;
  const std::lock_guard lock(signals_mutex);
  // The lowest index wins when several are set, and the others stay untouched. Having taken one,
  // the wait never joins a queue.
  for (size_t index = 0; index < objects.size(); ++index) {
    Signal* signal = objects[index].signal;
    if (!signal || !signal->set_) continue;
    signal->set_ = signal->mode_ == ResetMode::kManual;
    result_ = {WaitResult::Outcome::kSignalled, index};
    ended_ = true;
    return;
  }
  for (const Waitable& object : objects) {
    if (object.signal) object.signal->waits_.push_back(this);
  }
}

std::optional<WaitResult> SignalWait::Finish() {
  if (!has_signals_) return std::nullopt;
  const std::lock_guard lock(signals_mutex);
  // A wait that nothing has ended leaves its queues here, and result_ stays empty.
  if (!ended_) Withdraw();
  has_signals_ = false;
  return result_;
}

void SignalWait::End(const Signal& by, WaitResult::Outcome outcome) {
  Withdraw();
  result_ = {outcome, static_cast<size_t>(std::ranges::find(objects_, &by, &Waitable::signal) - objects_.begin())};
  // Stored before the wake, so that the woken thread finds ended() true.
  ended_ = true;
  thread_.Wake();
}

void SignalWait::Withdraw() {
  for (const Waitable& object : objects_) {
    if (object.signal) std::erase(object.signal->waits_, this);
  }
}

}  // namespace os
