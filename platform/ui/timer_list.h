// The window timers of one thread. Any thread of the process may set and kill them.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "platform/kernel/event.h"

namespace ui {

class TimerList {
 public:
  struct Key {
    uint32_t window;
    uint32_t id;
    friend bool operator==(Key, Key) = default;
  };

  void Set(Key key, os::Duration period);
  bool Kill(Key key);
  void KillAll(uint32_t window);

  // The timer that is most overdue, which then starts its next period.
  std::optional<Key> TakeDue();

  // For the owner: waits for `other`, for the next timer, or until the deadline.
  os::WaitResult Wait(os::Waitable other, os::Deadline deadline);

 private:
  struct Timer {
    Key key;
    os::Duration period;
    os::Instant due;
  };

  std::mutex mutex_;
  std::vector<Timer> timers_;
  os::Instant sleeping_until_ = os::Instant::min();
  os::Event earlier_timer_;
};

}  // namespace ui
