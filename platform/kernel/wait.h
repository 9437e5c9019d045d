// Waiting for any mix of objects. Every blocking call of the platform ends here, which is how the clock knows that a
// thread is waiting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/kernel/clock.h"

namespace os {

class Signal;

// What a wait needs to know of an object. Events, mutexes, threads, processes, queues and sockets convert to it; it is
// valid as long as the object is.
struct Waitable {
  enum class Kind : uint8_t { kNever, kSignal, kKernelObject, kReadable, kWritable };

  Kind kind = Kind::kNever;
  uint32_t id = 0;
  Signal* signal = nullptr;
};

struct WaitResult {
  enum class Outcome : uint8_t {
    kSignalled,
    kAbandoned,  // a mutex, taken over from a thread that ended while holding it
    kTimedOut,
    kCancelled,  // see Thread::Cancel
    kFailed,     // an object was closed
  };

  Outcome outcome;
  size_t index = 0;  // of the object that ended the wait

  // Whether an object ended the wait, and whether it was the one at `position`.
  explicit operator bool() const { return outcome == Outcome::kSignalled || outcome == Outcome::kAbandoned; }
  bool Is(size_t position) const { return static_cast<bool>(*this) && index == position; }
  bool timed_out() const { return outcome == Outcome::kTimedOut; }
};

// Waits until one of the objects is signalled, and takes that one alone (resets an automatic event, owns a mutex). Of
// several that are signalled already, the first in the list wins.
WaitResult WaitAny(std::span<const Waitable> objects, Deadline deadline = kForever);

inline WaitResult WaitAny(std::initializer_list<Waitable> objects, Deadline deadline = kForever) {
  return WaitAny(std::span(objects), deadline);
}

inline WaitResult Wait(Waitable object, Deadline deadline = kForever) { return WaitAny({object}, deadline); }

}  // namespace os
