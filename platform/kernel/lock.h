// Locks and condition waits inside one process.
#pragma once

#include <atomic>
#include <vector>

#include "platform/kernel/event.h"

namespace os {

// The thread that holds it may enter again. Free of system calls unless threads contend, and then first come, first
// served. Cancelling a thread does not end its wait to enter.
class CriticalSection {
 public:
  void Enter();
  void Leave();

 private:
  friend class Unlock;

  std::atomic<uint32_t> contenders_ = 0;
  std::atomic<const void*> owner_ = nullptr;
  uint32_t depth_ = 0;
  Event handed_over_;
};

// Holds a critical section for a scope.
class [[nodiscard]] Lock {
 public:
  explicit Lock(CriticalSection& section) : section_(section) { section_.Enter(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock() { section_.Leave(); }

 private:
  CriticalSection& section_;
};

// Leaves a critical section that the calling thread holds, however often it has entered it, for a scope: around a call
// into code that may wait for a thread that needs the section.
class [[nodiscard]] Unlock {
 public:
  explicit Unlock(CriticalSection& section);
  Unlock(const Unlock&) = delete;
  Unlock& operator=(const Unlock&) = delete;
  ~Unlock();

 private:
  CriticalSection& section_;
  uint32_t depth_;
};

// Lets threads wait for a change to the state that a critical section guards. All calls are made with it held.
class Condition {
 public:
  explicit Condition(CriticalSection& section) : section_(section) {}

  // Waits, with the section released, until `satisfied` holds. False after a time-out or when the thread is cancelled.
  template <typename Predicate>
  bool Wait(Predicate satisfied, Deadline deadline = kForever) {
    while (!satisfied()) {
      if (!WaitForNotice(deadline)) return satisfied();
    }
    return true;
  }

  void NotifyAll();

 private:
  bool WaitForNotice(Deadline deadline);

  CriticalSection& section_;
  std::vector<const Event*> waiters_;
};

}  // namespace os
