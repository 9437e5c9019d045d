// What every file of the driver uses.
#pragma once

#include <array>
#include <cstdint>

#include "platform/kernel/debug.h"
#include "platform/ndis/miniport.h"

namespace wlan {

namespace ndis = os::ndis;
using ndis::MacAddress;
using ndis::Ssid;
using ndis::Status;

class WlanAdapter;

// Each text brings its own level and line end.
template <typename... Args>
void Log(fmt::format_string<Args...> text, Args&&... args) {
  constexpr size_t kLongestText = 71;
  os::DebugPrint("Excep@K,1,[WLN],{}", fmt::format(text, std::forward<Args>(args)...).substr(0, kLongestText));
}

// Between two readings of os::TickCount.
constexpr uint32_t MillisecondsBetween(uint32_t earlier, uint32_t now) {
  return now >= earlier ? now - earlier : now - earlier - 1;
}

constexpr size_t RoundUp(size_t size, size_t unit) { return (size + unit - 1) / unit * unit; }

inline constexpr int32_t kNoLevel = -200;  // dBm
inline constexpr size_t kChannelCount = 14;

// In 500 kbit/s. The first four are those of 802.11b.
inline constexpr std::array<uint8_t, 12> kRates{2, 4, 11, 22, 12, 18, 24, 36, 48, 72, 96, 108};
inline constexpr size_t kRatesOf11b = 4;
inline constexpr uint8_t kBasicRate = 0x80;

constexpr uint8_t RateOf(uint8_t rate_and_flag) { return rate_and_flag & ~kBasicRate; }

}  // namespace wlan
