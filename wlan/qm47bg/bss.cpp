#include "wlan/qm47bg/bss.h"

#include <algorithm>

namespace wlan {
namespace {

struct BeaconStart {
  std::array<uint8_t, 8> timestamp;
  uint16_t interval;
  uint16_t capability;
};
static_assert(sizeof(BeaconStart) == 12);

constexpr size_t kLongestBeacon = sizeof(BeaconStart) + 256;
constexpr size_t kElementHeader = 2;
constexpr std::array<uint8_t, 4> kWpaPrefix{0x00, 0x50, 0xF2, 0x01};
// The WPA element of a network that this adapter starts: the prefix and version 1, with the suites left to the default.
constexpr std::array<uint8_t, 6> kWpaOwnElement{0x00, 0x50, 0xF2, 0x01, 0x01, 0x00};
constexpr uint32_t kHoppingPartLength = 16;

// A scan reply.
constexpr size_t kSignalBytes = 14;
constexpr size_t kMostInReply = 16;
constexpr size_t kDescriptionsLength = 30;
constexpr size_t kDescriptionCount = 32;
constexpr size_t kDescriptions = 33;

// What callers of the list query have always been told to provide, besides each entry's beacon.
constexpr size_t kReportAllowance = 124;
constexpr size_t kEntryAllowance = 116;

constexpr uint32_t kChannelZero = 2407;  // MHz
constexpr uint32_t kChannelSpacing = 5;
constexpr uint32_t kChannel14 = 2484;
constexpr uint32_t kUpperBand = 5000;

constexpr uint32_t MegahertzOf(uint8_t channel) {
  return channel == kChannelCount ? kChannel14 : kChannelZero + kChannelSpacing * channel;
}

std::vector<Element> ElementsOf(os::Bytes beacon) {
  std::vector<Element> elements;
  os::ByteReader reader(beacon);
  reader.Skip(sizeof(BeaconStart));
  while (reader.remaining() != 0) {
    const os::Bytes rest = beacon.last(reader.remaining());
    const auto id = reader.Read<ElementId>();
    const os::Bytes body = reader.Take(reader.U8());
    if (!reader.ok()) break;
    elements.push_back({id, body, rest.first(kElementHeader + body.size())});
  }
  return elements;
}

// False for an element that makes the whole description unusable.
bool Apply(const Element& element, ndis::BssRecord& record) {
  os::ByteReader body(element.body);
  ndis::Configuration& configuration = record.configuration;
  switch (element.id) {
    case ElementId::kSsid:
      if (element.body.size() > record.ssid.bytes.size()) return false;
      record.ssid = Ssid::From(os::AsText(element.body));
      break;
    case ElementId::kSupportedRates:
    case ElementId::kExtendedRates:
      os::CopyBytes({std::ranges::find(record.rates, 0), record.rates.end()}, element.body);
      break;
    case ElementId::kDirectSequence:
      configuration.frequency = MegahertzOf(body.U8());
      record.network_type = ndis::NetworkType::kOfdm24;
      break;
    case ElementId::kHopping:
      configuration.hopping_length = kHoppingPartLength;
      configuration.dwell_time = body.U16();
      configuration.hop_set = body.U8();
      configuration.hop_pattern = body.U8();
      break;
    case ElementId::kAdHoc: configuration.atim_window = body.U16(); break;
    default: break;
  }
  return true;
}

// The association command has no room for the capabilities that end some WPA elements, so they are left outside.
void ShortenWpaElements(os::Buffer& beacon) {
  for (const Element& element : ElementsOf(beacon)) {
    if (element.IsWpa() && element.body.size() % 4 == 0) beacon[element.whole.data() - beacon.data() + 1] -= 2;
  }
}

std::optional<Bss> Describe(const MacAddress& bssid, os::Bytes beacon, int32_t level) {
  const auto start = os::ByteReader(beacon).Read<BeaconStart>();
  const os::Bytes kept = beacon.first(std::min(beacon.size(), kLongestBeacon));
  Bss bss{.beacon = {kept.begin(), kept.end()}};
  bss.record = {
      .length = static_cast<uint32_t>(RoundUp(sizeof(ndis::BssRecord) + kept.size(), 4)),
      .bssid = bssid,
      .privacy = (start.capability & kPrivacyCapability) != 0,
      .level = level,
      .configuration = {.length = sizeof(ndis::Configuration), .beacon_period = start.interval},
      .mode = start.capability & kAdHocCapability ? ndis::InfrastructureMode::kAdHoc
                                                  : ndis::InfrastructureMode::kInfrastructure,
      .ie_length = static_cast<uint32_t>(kept.size()),
  };
  for (const Element& element : ElementsOf(beacon)) {
    if (!Apply(element, bss.record)) return std::nullopt;
  }
  ShortenWpaElements(bss.beacon);
  return bss;
}

bool Joinable(const ndis::BssRecord& record) {
  const std::string_view ssid = record.ssid.text();
  const bool hidden = ssid.empty() || ssid == " " || std::ranges::any_of(ssid, [](uint8_t c) { return c < ' '; });
  const uint32_t frequency = record.configuration.frequency;
  return !hidden && record.rates != decltype(record.rates){} && frequency >= MegahertzOf(1) && frequency <= kChannel14;
}

}  // namespace

bool Element::IsWpa() const {
  return id == ElementId::kVendor && os::RecordFrom<std::array<uint8_t, 4>>(body) == kWpaPrefix;
}

uint16_t Bss::capability() const { return os::ByteReader(beacon).Read<BeaconStart>().capability; }

SecurityKind Bss::kind() const {
  if (record.privacy == 0) return SecurityKind::kOpen;
  return std::ranges::any_of(Elements(), &Element::IsWpa) ? SecurityKind::kWpa : SecurityKind::kWep;
}

std::vector<Element> Bss::Elements() const { return ElementsOf(beacon); }

std::optional<Element> Bss::Find(ElementId id) const {
  const std::vector<Element> elements = Elements();
  const auto found = std::ranges::find(elements, id, &Element::id);
  return found == elements.end() ? std::nullopt : std::optional(*found);
}

uint8_t Bss::Channel() const { return ChannelOfFrequency(record.configuration.frequency); }

std::optional<uint8_t> ChannelOfKilohertz(uint32_t frequency) {
  for (uint8_t channel = 1; channel <= kChannelCount; ++channel) {
    if (frequency == MegahertzOf(channel) * 1000) return channel;
  }
  return std::nullopt;
}

uint8_t ChannelOfFrequency(uint32_t frequency) {
  if (const std::optional<uint8_t> channel = ChannelOfKilohertz(frequency)) return *channel;
  if (frequency > kUpperBand) return (frequency - kUpperBand) / kChannelSpacing;
  if (frequency <= kChannelZero) return 0;
  return std::min<uint32_t>((frequency - kChannelZero) / kChannelSpacing, kChannelCount);
}

Bss OwnNetwork(const Ssid& ssid, uint8_t channel, uint16_t atim_window, SecurityKind kind, os::Bytes rates) {
  os::ByteWriter beacon;
  const auto add = [&beacon](ElementId id, os::Bytes body) { beacon.Write(id).U8(body.size()).Append(body); };
  const bool privacy = kind != SecurityKind::kOpen;
  beacon.Write(BeaconStart{.capability = static_cast<uint16_t>(kAdHocCapability | (privacy ? kPrivacyCapability : 0))});
  add(ElementId::kSsid, os::TextBytes(ssid.text()));
  add(ElementId::kSupportedRates, rates);
  add(ElementId::kDirectSequence, os::BytesOf(channel));
  add(ElementId::kAdHoc, os::BytesOf(atim_window));
  // The start command has no room for it, but the entry needs it to count as WPA when the network is joined again.
  if (kind == SecurityKind::kWpa) add(ElementId::kVendor, kWpaOwnElement);

  Bss bss = Describe({}, beacon.bytes(), 0).value();
  bss.record.network_type = ndis::NetworkType::kDirectSequence;
  bss.record.configuration.frequency *= 1000;
  return bss;
}

size_t CountInScanReply(const Message& reply) { return reply.At<uint8_t>(kDescriptionCount); }

std::vector<Bss> ParseScanReply(const Message& reply, int32_t antenna_correction) {
  std::vector<Bss> found;
  os::ByteReader descriptions(reply.Slice(kDescriptions, reply.At<uint16_t>(kDescriptionsLength)));
  for (size_t i = 0; i < std::min(CountInScanReply(reply), kMostInReply); ++i) {
    os::ByteReader description(descriptions.Take(descriptions.U16()));
    const auto bssid = description.Read<MacAddress>();
    if (description.remaining() < sizeof(BeaconStart)) break;
    const int32_t level = -reply.At<uint8_t>(kSignalBytes + i) - antenna_correction;
    if (std::optional<Bss> bss = Describe(bssid, description.TakeRest(), level)) found.push_back(std::move(*bss));
  }

  for (size_t i = 0; i < found.size();) {
    if (Joinable(found[i].record)) {
      ++i;
    } else {
      std::swap(found[i], found.back());
      found.pop_back();
    }
  }
  return found;
}

void BssList::Merge(const Message& scan_reply, int32_t antenna_correction, bool directed) {
  if (entries_.size() + CountInScanReply(scan_reply) > kCapacity) return;
  for (Bss& bss : ParseScanReply(scan_reply, antenna_correction)) {
    const auto known =
        std::ranges::find(entries_, bss.record.bssid, [](const Bss& entry) { return entry.record.bssid; });
    bss.directed_only = directed && (known == entries_.end() || known->directed_only);
    if (known == entries_.end()) {
      entries_.push_back(std::move(bss));
    } else {
      *known = std::move(bss);
    }
  }
}

bool BssList::Append(const Bss& bss) {
  if (entries_.size() == kCapacity) return false;
  entries_.push_back(bss);
  return true;
}

os::Buffer BssList::Report() const {
  if (entries_.empty()) return {};
  os::ByteWriter report;
  report.U32(std::ranges::count(entries_, false, &Bss::directed_only));
  size_t allowance = kReportAllowance;
  for (const Bss& bss : entries_) {
    if (bss.directed_only) continue;
    report.Write(bss.record).Field(bss.beacon, bss.record.length - sizeof bss.record);
    allowance += RoundUp(kEntryAllowance + bss.beacon.size(), 4);
  }
  if (allowance > report.size()) report.Zeros(allowance - report.size());
  return report.Take();
}

}  // namespace wlan
