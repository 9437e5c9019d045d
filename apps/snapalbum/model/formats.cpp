/*
 * Turns names, sizes and dates into the text that is shown.
 */
#include "apps/snapalbum/model/formats.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace album {

os::Path StemOf(os::Path name) { return name.substr(0, name.size() - os::ExtensionOf(name).size()); }

std::u16string SizeText(uint32_t size, const SizeUnits& units) {
  constexpr uint32_t kStep = 1024;
  if (size < kStep) return os::ToWide(fmt::format("{}{}", size, units.bytes));
  std::string_view unit = units.kilo;
  for (const std::string_view larger : {units.mega, units.giga}) {
    if (size < kStep * kStep) break;
    // Size stays one step below the unit shown, so that the remainder can give the decimals.
    // 1572864 becomes 1536 with "MB", and then 1536 / 1024 = 1 and 512 * 100 / 1024 = 50 make
    // "1.50MB".
    size /= kStep;
    unit = larger;
  }
  return os::ToWide(fmt::format("{}.{:02}{}", size / kStep, size % kStep * 100 / kStep, unit));
}

std::u16string DateText(const os::CalendarTime& time) {
  return os::ToWide(fmt::format("{:04}/{:02}/{:02}", time.year, time.month, time.day));
}

std::u16string DateAndTimeText(const os::CalendarTime& time) {
  // The hour is not padded, as in "9:05".
  return DateText(time) + os::ToWide(fmt::format(" {}:{:02}", time.hour, time.minute));
}

}  // namespace album
