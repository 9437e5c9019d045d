// The unit's one clock: ticks, time-outs and the wall clock. Reading it costs no more than reading the host's.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/base/calendar.h"
#include "platform/base/result.h"

using namespace std::chrono_literals;

namespace os {

using Duration = std::chrono::microseconds;
using Milliseconds = std::chrono::milliseconds;

struct UnitClock;
using Instant = std::chrono::time_point<UnitClock, Duration>;

// Never goes back, not even at a reset.
Instant Now();

// Milliseconds since the last boot or reset; wraps after 49 days.
uint32_t TickCount();

// When a wait gives up: after a span from now, at an instant, or never.
class Deadline {
 public:
  constexpr Deadline(Instant instant) : instant_(instant) {}
  template <typename Rep, typename Period>
  Deadline(std::chrono::duration<Rep, Period> span) : instant_(Now() + std::chrono::ceil<Duration>(span)) {}

  // From an interface's count of milliseconds, in which 0xFFFFFFFF means never.
  static Deadline FromMilliseconds(uint32_t count) {
    return count == UINT32_MAX ? Deadline(Instant::max()) : Deadline(Milliseconds(count));
  }

  constexpr Instant instant() const { return instant_; }
  bool passed() const { return Now() >= instant_; }

 private:
  Instant instant_;
};

inline constexpr Deadline kForever{Instant::max()};

// False when the thread was cancelled before the time was up.
bool Sleep(Deadline until);

// The wall clock, in UTC and in the unit's zone. Setting it does not move the ticks, and it outlives a power cut.
FileTime SystemTime();
void SetSystemTime(FileTime time);
CalendarTime LocalTime();
// kInvalidParameter: no such date or time.
Status SetLocalTime(const CalendarTime& time);

// By the unit's zone, which is nine hours ahead of UTC on a new unit.
FileTime ToLocal(FileTime utc);
FileTime ToUtc(FileTime local);

}  // namespace os
