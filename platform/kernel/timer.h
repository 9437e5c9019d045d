#pragma once

#include <functional>
#include <optional>

#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"

namespace os {

// Calls a function, on a thread of its own, when the unit's clock reaches a deadline. Any thread may start and stop it,
// that function included. Destroying it waits for a call under way.
class Timer {
 public:
  explicit Timer(std::function<void()> expired) : expired_(std::move(expired)) {}

  // Each replaces what was set before. Moving the deadline further away costs no system call.
  void Start(Deadline deadline) { Arm(deadline.instant(), std::nullopt); }
  void StartPeriodic(Duration period) { Arm(Now() + period, period); }

  // True when it was still to expire. A call under way is not waited for.
  bool Stop();

 private:
  void Arm(Instant due, std::optional<Duration> period);
  bool AwaitExpiry();

  const std::function<void()> expired_;
  CriticalSection section_;
  Condition moved_closer_{section_};
  Instant due_ = Instant::max();
  Instant sleeping_until_ = Instant::max();
  std::optional<Duration> period_;
  Thread thread_;
};

}  // namespace os
