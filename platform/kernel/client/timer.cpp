#include "platform/kernel/timer.h"

#include <algorithm>

namespace os {

void Timer::Arm(Instant due, std::optional<Duration> period) {
  const Lock lock(section_);
  due_ = due;
  period_ = period;
  if (due < sleeping_until_) moved_closer_.NotifyAll();
  if (thread_.running()) return;
  // A timer that silently never expires would be worse than the end of the process, which the * brings about.
  thread_ = *Thread::Start("timer", [this] {
    while (AwaitExpiry()) expired_();
  });
}

bool Timer::Stop() {
  const Lock lock(section_);
  return std::exchange(due_, Instant::max()) != Instant::max();
}

bool Timer::AwaitExpiry() {
  const Lock lock(section_);
  while (!ThreadCancelled()) {
    const Instant now = Now();
    if (now >= due_) {
      // Periods that were missed altogether are dropped.
      due_ = period_ ? std::max(due_ + *period_, now) : Instant::max();
      return true;
    }
    sleeping_until_ = due_;
    moved_closer_.Wait([this] { return due_ < sleeping_until_; }, sleeping_until_);
  }
  return false;
}

}  // namespace os
