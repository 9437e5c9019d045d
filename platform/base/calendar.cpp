/*
 * Converts between steps of 100 ns since 1601 and calendar fields by way of milliseconds since
 * 1970, the epoch of sys_days. What is finer than a millisecond is lost on the way to the
 * calendar.
 */
#include "platform/base/calendar.h"

#include <chrono>

namespace os {

using std::chrono::milliseconds;
using std::chrono::sys_days;

CalendarTime ToCalendar(FileTime time) {
  const milliseconds since_epoch(time.steps / FileTime::kPerMillisecond -
                                 FileTime::kUnixEpoch / FileTime::kPerMillisecond);
  // Moments before 1970 are negative, so the day is rounded down: -1 ms belongs to 1969-12-31.
  // Rounding towards zero would give 1970-01-01 and a negative time of day.
  const sys_days day(std::chrono::floor<std::chrono::days>(since_epoch));
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss of_day(since_epoch - day.time_since_epoch());
  return {
      .year = static_cast<uint16_t>(static_cast<int>(date.year())),
      .month = static_cast<uint16_t>(static_cast<unsigned>(date.month())),
      .weekday = static_cast<uint16_t>(std::chrono::weekday(day).c_encoding()),
      .day = static_cast<uint16_t>(static_cast<unsigned>(date.day())),
      .hour = static_cast<uint16_t>(of_day.hours().count()),
      .minute = static_cast<uint16_t>(of_day.minutes().count()),
      .second = static_cast<uint16_t>(of_day.seconds().count()),
      .millisecond = static_cast<uint16_t>(of_day.subseconds().count()),
  };
}

std::optional<FileTime> ToFileTime(const CalendarTime& time) {
  constexpr int kFirstYear = 1601;
  constexpr int kLastYear = 30827;
  // Checked before the chrono types are built, since those need only hold month and day up to 255:
  // a month of 257 could turn into 1 and pass ok().
  if (time.year < kFirstYear || time.year > kLastYear || time.month > 12 || time.day > 31) return std::nullopt;
  if (time.hour > 23 || time.minute > 59 || time.second > 59 || time.millisecond > 999) return std::nullopt;
  const auto date = std::chrono::year(time.year) / time.month / time.day;
  // Catches a month or day of 0 and days that the month lacks.
  if (!date.ok()) return std::nullopt;

  const milliseconds since_epoch = sys_days(date).time_since_epoch() + std::chrono::hours(time.hour) +
                                   std::chrono::minutes(time.minute) + std::chrono::seconds(time.second) +
                                   milliseconds(time.millisecond);
  return FileTime{FileTime::kUnixEpoch + since_epoch.count() * FileTime::kPerMillisecond};
}

}  // namespace os
