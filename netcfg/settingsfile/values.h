// The settings file's names, and the forms that its values take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/path.h"

namespace netcfg {

inline constexpr os::Path kSettingsFolder = u"\\FlashDisk\\System Settings";
inline constexpr os::Path kSettingsFile = u"\\FlashDisk\\System Settings\\wifiapply.ini";

inline constexpr std::string_view kTitleSection = "TITLE";
inline constexpr std::string_view kWlanSection = "WLAN";
inline constexpr std::string_view kStaticSection = "STATIC";
inline constexpr std::string_view kTcpIpSection = "TCPIP";

inline constexpr size_t kLongestSsid = 32;
inline constexpr size_t kLongestAddress = 15;

// The lengths of keys, in characters.
inline constexpr size_t kShortWepKey = 10;
inline constexpr size_t kLongWepKey = 26;
inline constexpr size_t kShortestPassPhrase = 8;
inline constexpr size_t kRawPreSharedKey = 64;

// The decimal number at the start of a text, after any blanks and with its sign; 0 if there is none. It stops at the
// ends of its range.
int32_t LeadingNumber(std::string_view text);

// Both hold for an empty text.
bool IsDecimal(std::string_view text);
bool IsHexadecimal(std::string_view text);

// A set of channels: bit 0 is channel 1. As text, channels 10 to 14 are the letters A to E.
using ChannelMask = uint32_t;
inline constexpr int kMostChannels = 14;

constexpr ChannelMask ChannelBit(int channel) { return 1U << (channel - 1); }
constexpr ChannelMask ChannelsUpTo(int last) { return (1U << last) - 1; }

// In either letter case; other characters are ignored.
ChannelMask ParseChannels(std::string_view text);
std::string ChannelText(ChannelMask channels);

}  // namespace netcfg
