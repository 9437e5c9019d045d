#include "platform/ui/timer_list.h"

#include <algorithm>

namespace ui {
namespace {

// A timer of 0 ms fires at once, but must not keep its thread from ever waiting again.
constexpr os::Duration kShortestRepeat = 1ms;

}  // namespace

void TimerList::Set(Key key, os::Duration period) {
  const Timer timer{key, std::max(period, kShortestRepeat), os::Now() + period};
  const std::scoped_lock lock(mutex_);
  if (const auto old = std::ranges::find(timers_, key, &Timer::key); old != timers_.end()) {
    *old = timer;
  } else {
    timers_.push_back(timer);
  }
  // A timer that is pushed back, as a time-out is for every block received, leaves the owner asleep.
  if (timer.due < sleeping_until_) {
    sleeping_until_ = timer.due;
    earlier_timer_.Set();
  }
}

bool TimerList::Kill(Key key) {
  const std::scoped_lock lock(mutex_);
  return std::erase_if(timers_, [&](const Timer& timer) { return timer.key == key; }) != 0;
}

void TimerList::KillAll(uint32_t window) {
  const std::scoped_lock lock(mutex_);
  std::erase_if(timers_, [&](const Timer& timer) { return timer.key.window == window; });
}

std::optional<TimerList::Key> TimerList::TakeDue() {
  const std::scoped_lock lock(mutex_);
  const auto next = std::ranges::min_element(timers_, {}, &Timer::due);
  const os::Instant now = os::Now();
  if (next == timers_.end() || next->due > now) return std::nullopt;
  // Periods that were missed are not made up for.
  next->due = next->due + next->period > now ? next->due + next->period : now + next->period;
  return next->key;
}

os::WaitResult TimerList::Wait(os::Waitable other, os::Deadline deadline) {
  os::Instant until = deadline.instant();
  {
    const std::scoped_lock lock(mutex_);
    for (const Timer& timer : timers_) until = std::min(until, timer.due);
    sleeping_until_ = until;
  }
  const os::WaitResult result = os::WaitAny({other, earlier_timer_}, until);
  const std::scoped_lock lock(mutex_);
  sleeping_until_ = os::Instant::min();
  return result;
}

}  // namespace ui
