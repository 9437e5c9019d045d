#pragma once

#include <vector>

#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"

namespace power {

// The activity timers that the registry names (power.h). Each starts active.
class ActivityTimers {
 public:
  ActivityTimers();
  ~ActivityTimers();

  void RestartAll() const;

 private:
  struct Timer;

  std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace power
