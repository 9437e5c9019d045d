// The commands that find, join and leave networks.

#include <algorithm>

#include "wlan/qm47bg/commands.h"

namespace wlan::command {
namespace {

constexpr std::array<uint8_t, 12> kOwnRates11g{0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24, 0x30, 0x48, 0x60, 0x6C};
constexpr std::array<uint8_t, 4> kOwnRates11b{0x82, 0x84, 0x0B, 0x16};

constexpr size_t kSsidField = 32;
constexpr size_t kRatesField = 14;
constexpr size_t kRadioParametersField = 7;
constexpr size_t kMediumParametersField = 8;
constexpr size_t kWpaField = 24;

constexpr uint16_t kLeastChannelTime = 105;
constexpr uint16_t kJoinTimeout = 195;
constexpr uint16_t kListenInterval = 3;

// The whole element, or nothing.
os::Bytes Whole(const Bss& bss, ElementId id) {
  const std::optional<Element> element = bss.Find(id);
  return element ? element->whole : os::Bytes();
}

os::Bytes RadioParameters(const Bss& bss) {
  const os::Bytes direct_sequence = Whole(bss, ElementId::kDirectSequence);
  return direct_sequence.empty() ? Whole(bss, ElementId::kHopping) : direct_sequence;
}

os::Bytes WpaElement(const Bss& bss) {
  for (const Element& element : bss.Elements()) {
    if (element.IsWpa() && element.whole.size() == kWpaField) return element.whole;
  }
  return {};
}

uint8_t DtimPeriod(const Bss& bss) {
  os::ByteReader element(Whole(bss, ElementId::kTrafficMap));
  element.Skip(3);
  return element.U8();
}

os::Buffer CommonRates(const Settings& settings, const Bss& bss) {
  os::Buffer offered;
  for (const Element& element : bss.Elements()) {
    if (element.HoldsRates()) offered.insert(offered.end(), element.body.begin(), element.body.end());
  }

  os::Buffer rates;
  if (const std::optional<uint8_t> fixed = settings.FixedRateIndex()) {
    std::ranges::copy_if(offered, std::back_inserter(rates), [](uint8_t rate) { return rate & kBasicRate; });
    if (std::ranges::count(offered, kRates[*fixed]) != 0) rates.push_back(kRates[*fixed]);
  } else {
    const os::Bytes usable = os::Bytes(kRates).first(settings.band_config ? kRates.size() : kRatesOf11b);
    std::ranges::copy_if(offered, std::back_inserter(rates),
                         [usable](uint8_t rate) { return std::ranges::count(usable, RateOf(rate)) != 0; });
  }
  return rates;
}

}  // namespace

os::Bytes OwnRates(const Settings& settings) {
  return settings.band_config ? os::Bytes(kOwnRates11g) : os::Bytes(kOwnRates11b);
}

Message Scan(const Settings& settings, std::span<const uint8_t> channels, const Ssid& ssid) {
  return Message(Code::kScan, 86)
      .Put(9, BssType::kAny)
      .Put(11, ndis::kBroadcastAddress)
      .PutBytes(17, settings.passive_scan ? os::Bytes() : os::TextBytes(ssid.text()), kSsidField)
      .Put8(49, settings.passive_scan)
      .PutBytes(52, channels, kChannelCount)
      .Put16(66, kLeastChannelTime)
      .Put16(68, settings.max_channel_time)
      .PutBytes(72, OwnRates(settings), kRatesField);
}

Message Associate(const Settings& settings, const Bss& bss, bool encrypts) {
  const uint16_t capability = (bss.capability() & ~(kQosCapability | kPrivacyCapability)) | kEssCapability |
                              (encrypts ? kPrivacyCapability : 0);
  return Message(Code::kAssociate, 109)
      .Put(8, bss.record.bssid)
      .Put16(14, kJoinTimeout)
      .Put16(kAssociateCapability, capability)
      .Put16(kAssociateListenInterval, kListenInterval)
      .PutBytes(20, os::TextBytes(bss.record.ssid.text()), kSsidField)
      .Put16(53, bss.record.configuration.beacon_period)
      .Put8(55, DtimPeriod(bss))
      .PutBytes(56, RadioParameters(bss), kRadioParametersField)
      .PutBytes(63, Whole(bss, ElementId::kContentionFree), kMediumParametersField)
      .PutBytes(71, CommonRates(settings, bss), kRatesField)
      .PutBytes(85, WpaElement(bss), kWpaField);
}

Message Deauthenticate(const MacAddress& bssid) {
  constexpr uint16_t kStationLeaving = 3;
  return Message(Code::kDeauthenticate, 18).Put(8, bssid).Put16(14, kStationLeaving);
}

Message AdHocStart(const Bss& bss) {
  return Message(Code::kAdHocStart, 77)
      .PutBytes(8, os::TextBytes(bss.record.ssid.text()), kSsidField)
      .Put(40, BssType::kAdHoc)
      .PutBytes(44, Whole(bss, ElementId::kAdHoc), kMediumParametersField)
      .PutBytes(52, RadioParameters(bss), kRadioParametersField)
      .Put16(61, kAdHocCapability)
      .PutBytes(63, bss.record.rates, kRatesField);
}

Message AdHocJoin(const Bss& bss) {
  return Message(Code::kAdHocJoin, 109)
      .Put(8, bss.record.bssid)
      .PutBytes(14, os::TextBytes(bss.record.ssid.text()), kSsidField)
      .Put(46, BssType::kAdHoc)
      .Put16(47, bss.record.configuration.beacon_period)
      .PutBytes(66, RadioParameters(bss), kRadioParametersField)
      .PutBytes(73, Whole(bss, ElementId::kAdHoc), kMediumParametersField)
      .Put16(81, bss.capability())
      .PutBytes(83, bss.record.rates, kRatesField)
      .Put8(97, kJoinTimeout);
}

Message AdHocStop() { return Message(Code::kAdHocStop, 8); }

}  // namespace wlan::command
