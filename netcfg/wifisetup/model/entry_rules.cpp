#include "netcfg/wifisetup/model/entry_rules.h"

#include <algorithm>

#include "netcfg/wifisetup/model/settings.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr std::u16string_view kHexadecimalDigits = u"0123456789ABCDEFabcdef";
constexpr size_t kOctetDigits = 3;
constexpr size_t kMagnitudeDigits = 3;

int NumberIn(std::u16string_view text) { return LeadingNumber(os::ToUtf8(text)); }

}  // namespace

EntryText WithoutMask(const EntryText& changed) {
  // A lone star has replaced the whole mask.
  if (changed.text.size() == 1 && changed.caret == 1) return changed;

  // What was entered ends at the caret, between the two rests of the mask.
  std::u16string entered = changed.text.substr(0, changed.caret);
  const size_t stars_after = std::min(changed.text.size() - entered.size(), kMask.size());
  entered.erase(0, std::min(entered.find_first_not_of(kMask.front()), kMask.size() - stars_after));
  return {entered, entered.size()};
}

void RemoveLineEnds(EntryText& entry) {
  const size_t removed = std::erase_if(entry.text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
  entry.caret -= std::min(removed, entry.caret);
}

void CutTo(EntryText& entry, size_t length) {
  if (entry.text.size() <= length) return;
  const size_t surplus = entry.text.size() - length;
  entry.caret = entry.caret >= surplus ? entry.caret - surplus : length;
  entry.text.erase(entry.caret, surplus);
}

bool RemoveNonHexadecimal(EntryText& entry) {
  const size_t first = entry.text.find_first_not_of(kHexadecimalDigits);
  const size_t removed = std::erase_if(entry.text, [](char16_t c) { return kHexadecimalDigits.find(c) == kMask.npos; });
  if (removed != 0) entry.caret = removed == 1 ? first : entry.text.size();
  return removed != 0;
}

bool RepairPreSharedKey(EntryText& entry) {
  const size_t place = entry.text.find_first_not_of(kHexadecimalDigits);
  if (entry.text.size() != kRawPreSharedKey || place == entry.text.npos) return false;
  entry.text.erase(place, 1);
  entry.caret = std::min(place + 1, entry.text.size());
  return true;
}

int RoamingMagnitude(std::u16string_view text) {
  return kRoamingMagnitude.Repair(NumberIn(text.substr(0, kMagnitudeDigits)));
}

CheckedOctet CheckOctet(std::u16string_view text) {
  std::u16string digits(text);
  std::erase(digits, u' ');
  digits.resize(std::min(digits.size(), kOctetDigits));
  if (std::erase_if(digits, [](char16_t c) { return c < u'0' || c > u'9'; }) != 0) return {digits, false};
  if (NumberIn(digits) <= UINT8_MAX) return {digits};
  digits.pop_back();
  return {digits, false};
}

Octets SplitAddress(std::string_view address) {
  const std::u16string text = os::FromMultibyte(address);
  std::u16string_view rest = text;
  Octets octets;
  // Each of the first three octets ends at a dot; what follows the third dot is the fourth, dots and all.
  for (size_t index = 0; index < octets.size(); ++index) {
    const size_t dot = index + 1 < octets.size() ? rest.find(u'.') : rest.npos;
    octets[index] = rest.substr(0, std::min(dot, kOctetDigits));
    if (dot == rest.npos) break;
    rest.remove_prefix(dot + 1);
  }
  return octets;
}

std::string JoinAddress(const Octets& octets) {
  if (octets == Octets{}) return {};
  std::u16string address;
  for (const std::u16string& octet : octets) {
    if (!address.empty()) address += u'.';
    address += octet.empty() ? u" " : octet;
  }
  return FitField(address, kLongestAddress);
}

Octets ClassMask(std::u16string_view first_octet) {
  const int number = NumberIn(first_octet);
  if (number < 1 || number > 223) return {};
  return {u"255", number >= 128 ? u"255" : u"0", number >= 192 ? u"255" : u"0", u"0"};
}

}  // namespace netcfg
