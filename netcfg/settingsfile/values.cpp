#include "netcfg/settingsfile/values.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr std::string_view kChannelCharacters = "123456789ABCDE";

}  // namespace

int32_t LeadingNumber(std::string_view text) {
  const long long number = std::strtoll(std::string(text).c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

bool IsDecimal(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

bool IsHexadecimal(std::string_view text) { return text.find_first_not_of("0123456789ABCDEFabcdef") == text.npos; }

ChannelMask ParseChannels(std::string_view text) {
  ChannelMask channels = 0;
  for (const char c : os::ToUpper(text)) {
    if (const size_t bit = kChannelCharacters.find(c); bit != text.npos) channels |= 1U << bit;
  }
  return channels;
}

std::string ChannelText(ChannelMask channels) {
  std::string text;
  for (int channel = 1; channel <= kMostChannels; ++channel) {
    if (channels & ChannelBit(channel)) text += kChannelCharacters[channel - 1];
  }
  return text;
}

}  // namespace netcfg
