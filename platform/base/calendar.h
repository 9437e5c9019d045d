// Dates and times of day. platform/kernel/clock.h tells the current one.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace os {

// A moment as files store it: steps of 100 ns since 1601-01-01.
struct FileTime {
  static constexpr int64_t kPerMillisecond = 10'000;
  static constexpr int64_t kPerSecond = 1000 * kPerMillisecond;
  static constexpr int64_t kUnixEpoch = 11'644'473'600 * kPerSecond;

  int64_t steps = 0;

  auto operator<=>(const FileTime&) const = default;
};

struct CalendarTime {
  uint16_t year = 0;
  uint16_t month = 0;    // 1 to 12
  uint16_t weekday = 0;  // 0 is Sunday; ignored on input
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t millisecond = 0;

  bool operator==(const CalendarTime&) const = default;
};
static_assert(sizeof(CalendarTime) == 16);

CalendarTime ToCalendar(FileTime time);

// Nothing when a field is out of range, such as the 30th of February.
std::optional<FileTime> ToFileTime(const CalendarTime& time);

}  // namespace os
