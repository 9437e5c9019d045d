// How names, sizes and dates are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/calendar.h"
#include "platform/files/path.h"

namespace album {

// A file name without its extension.
os::Path StemOf(os::Path name);

struct SizeUnits {
  std::string_view giga, mega, kilo, bytes;
};
inline constexpr SizeUnits kLongUnits{"GB", "MB", "KB", "Byte"};
inline constexpr SizeUnits kShortUnits{"G", "M", "K", "B"};

// From 1024 bytes on with two decimals, which are cut and not rounded.
std::u16string SizeText(uint32_t size, const SizeUnits& units);

std::u16string DateText(const os::CalendarTime& time);
std::u16string DateAndTimeText(const os::CalendarTime& time);

}  // namespace album
