#include "updater/common/text.h"

namespace updater {
namespace {

constexpr Version kMajorUnit = 1'000'000;
constexpr Version kMinorUnit = 100;

Version Part(std::u16string_view text) { return static_cast<Version>(LeadingNumber(text)); }

}  // namespace

int32_t LeadingNumber(std::u16string_view text) {
  text = os::Trim(text);
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  uint32_t number = 0;
  for (const char16_t digit : text.substr(0, text.find_first_not_of(u"0123456789"))) {
    number = number * 10 + static_cast<uint32_t>(digit - u'0');
  }
  return static_cast<int32_t>(negative ? 0 - number : number);
}

std::optional<Version> ParseVersion(std::u16string_view text) {
  if (text == kNoVersionText) return kNoVersion;
  const auto parts = os::Split(text, u'.');
  if (parts.size() < 3) return std::nullopt;
  return Part(parts[0]) * kMajorUnit + Part(parts[1]) * kMinorUnit + Part(parts[2]);
}

std::u16string VersionText(Version version) {
  return os::ToWide(
      fmt::format("{:02}.{:04}.{:02}", version / kMajorUnit, version % kMajorUnit / kMinorUnit, version % kMinorUnit));
}

}  // namespace updater
