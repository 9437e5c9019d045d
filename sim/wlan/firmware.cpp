/*
 * Acts out a wireless card's commands on the simulated Air and judges which frames can be read.
 * Execute wraps a command in an Exchange, Dispatch picks the handler by its code, the handler
 * changes the reply, and Execute fills in the length last. Settings last from one command to the
 * next, so order matters: the channel has to be set before a station can be found on it, and RSN
 * mode before associating. Passes compares the keys left by these commands with the joined
 * station's. NextPowerEvent follows the state that the power save command sets.
 */
#include "sim/wlan/firmware.h"

#include <algorithm>

#include "platform/base/text.h"

namespace sim {
namespace {

enum Code : uint16_t {
  kHardwareSpecification = 3,
  kEeprom = 4,
  kMacReset = 5,
  kScan = 6,
  kCounters = 11,
  kMulticast = 16,
  kAuthenticate = 17,
  kAssociationResult = 18,
  kWepKeys = 19,
  kMib = 22,
  kMacRegister = 25,
  kBasebandRegister = 26,
  kRfRegister = 27,
  kRadioControl = 28,
  kRfChannel = 29,
  kTransmitPower = 30,
  kSignalLevel = 31,
  kPowerSave = 33,
  kDataRate = 34,
  kDeauthenticate = 36,
  kDisassociate = 38,
  kMacControl = 40,
  kAdHocStart = 43,
  kAdHocJoin = 44,
  kEnableRsn = 47,
  kPairwiseKey = 52,
  kAdHocStop = 64,
  kVendorWord = 76,
  kVendorAddress = 77,
  kWakeUpPeriod = 79,
  kAssociate = 80,
  kBandAndChannel = 88,
};

// Accepted, with nothing to show for it here.
constexpr uint16_t kAcknowledged[] = {
    kEeprom, kMulticast, kAuthenticate, kRadioControl, 49, 50, 53, 56, 58, 67, 68, 74, 75, 78, 101};

constexpr uint16_t kReplyBit = 0x8000;
constexpr uint16_t kUnsupported = 2;
constexpr uint16_t kGet = 0;
constexpr uint16_t kUnspecifiedFailure = 1;

constexpr uint16_t kReceiveOn = 1 << 0;
constexpr uint16_t kWepOn = 1 << 3;

constexpr uint32_t kRelease = 0x00050110;
constexpr uint16_t kTransmitDbm = 15;
constexpr size_t kSsidSize = 32;
constexpr size_t kKeySize = 16;
constexpr size_t kMostInScanReply = 16;
// The 33 bytes are the fixed part of the scan reply in front of the descriptions, so a whole reply
// stays within 3072 bytes.
constexpr size_t kLargestDescriptions = 3072 - 33;
constexpr uint8_t kRateCount = 12;

constexpr uint8_t kAwakeEvent = 10;
constexpr uint8_t kSleepRequestEvent = 11;
constexpr auto kListeningTime = 10ms;
constexpr auto kBeaconPeriod = 100ms;

}  // namespace

// A command, and its reply, which starts as a copy of it. Offsets include the header.
class Firmware::Exchange {
 public:
  explicit Exchange(os::Bytes command) : reply{os::Buffer(command.begin(), command.end())}, command_(command) {}

  // Clamping the offset keeps subspan within a command that is shorter than the field. Word and
  // Byte count on getting the full size back.
  os::Buffer Field(size_t offset, size_t size) const {
    return os::ByteWriter().Field(command_.subspan(std::min(offset, command_.size())), size).Take();
  }
  uint16_t Word(size_t offset) const { return os::ByteReader(Field(offset, 2)).U16(); }
  uint8_t Byte(size_t offset) const { return Field(offset, 1).front(); }
  std::string Ssid(size_t offset) const { return std::string(os::FieldText(os::AsText(Field(offset, kSsidSize)))); }
  uint16_t code() const { return Word(0); }
  uint16_t action() const { return Word(8); }

  // Grows the reply when needed and never shrinks it: four bytes at 42 turn a reply of 8 bytes
  // into one of 46, with zeros in the gap.
  void Put(size_t offset, os::Bytes bytes) {
    reply.bytes.resize(std::max(reply.bytes.size(), offset + bytes.size()));
    os::CopyBytes(os::MutableBytes(reply.bytes).subspan(offset), bytes);
  }
  void PutWord(size_t offset, uint16_t word) { Put(offset, os::BytesOf(word)); }
  // The size includes the 8-byte header. Shrinking to the header first makes everything behind it
  // zero; a single resize would leave the command's own bytes in the reply.
  void ClearPayload(size_t size) {
    reply.bytes.resize(8);
    reply.bytes.resize(size);
  }

  Reply reply;

 private:
  // A view of the caller's bytes, which have to outlive the Exchange. As it is separate from the
  // reply, handlers can still read fields after ClearPayload.
  os::Bytes command_;
};

Firmware::Reply Firmware::Execute(os::Bytes command) {
  Exchange exchange(command);
  // A scan, 6, is answered as 0x8006, but an association, 80, as 0x8012, under the code 18.
  exchange.PutWord(0, kReplyBit | (exchange.code() == kAssociate ? uint16_t{kAssociationResult} : exchange.code()));
  // Success is the default; Dispatch overwrites it only for a code it does not know.
  exchange.PutWord(6, 0);
  Dispatch(exchange);
  // The length waits until the handler has settled the size. An empty reply means no answer, and
  // writing a length would grow it to four bytes.
  if (!exchange.reply.bytes.empty()) exchange.PutWord(2, exchange.reply.bytes.size());
  return exchange.reply;
}

void Firmware::Dispatch(Exchange& exchange) {
  switch (exchange.code()) {
    case kHardwareSpecification:
      exchange.Put(16, identity_.address);
      exchange.Put(23, os::BytesOf(identity_.region));
      exchange.Put(26, os::BytesOf(kRelease));
      return exchange.Put(42, os::BytesOf(uint32_t{identity_.wpa}));
    case kScan: return Scan(exchange);
    case kAssociate: return Associate(exchange);
    case kAdHocStart: return StartAdHoc(exchange);
    case kAdHocJoin: return JoinAdHoc(exchange);
    case kMacReset:
    case kDeauthenticate:
    case kDisassociate:
    // Leaving the network drops the pairwise key only. The WEP key, RSN mode, MAC control and
    // channel survive, even a MAC reset.
    case kAdHocStop: pairwise_key_.clear(); return air_.Leave();
    case kSignalLevel:
      // The level is negative, so adding the noise floor's magnitude gives the distance above the
      // noise: -50 becomes 40. Without a network it is 0.
      exchange.PutWord(8, air_.joined() ? air_.joined()->level + kNoiseFloor : 0);
      return exchange.PutWord(10, kNoiseFloor);
    case kMacControl: mac_control_ = exchange.action(); return;
    case kEnableRsn: rsn_ = exchange.Word(10) != 0; return;
    case kWepKeys: return SetWepKeys(exchange);
    case kPairwiseKey: return PairwiseKey(exchange);
    case kBandAndChannel:
      // StationAt and StartAdHoc compare with channel_, so the channel is taken out of the payload
      // besides being kept for reading back.
      if (exchange.action() != kGet) channel_ = exchange.Word(12);
      return Remembered(exchange, 0, 10, 4);
    case kRfChannel:
      if (exchange.action() != kGet) channel_ = exchange.Word(10);
      return exchange.PutWord(10, channel_);
    case kDataRate: return DataRate(exchange);
    case kPowerSave: return PowerSave(exchange);
    case kTransmitPower: return exchange.PutWord(10, kTransmitDbm);
    case kCounters: return exchange.ClearPayload(84);
    case kMib: return Remembered(exchange, exchange.Word(10), 14, 2);
    case kMacRegister: return Remembered(exchange, exchange.Word(10), 12, 4);
    case kBasebandRegister:
    case kRfRegister: return Remembered(exchange, exchange.Word(10), 12, 1);
    case kVendorWord: return Remembered(exchange, 0, 10, 2);
    case kVendorAddress: return Remembered(exchange, 0, 10, 6);
    case kWakeUpPeriod: return Remembered(exchange, 0, 12, 2);
    default:
      if (std::ranges::count(kAcknowledged, exchange.code()) == 0) exchange.PutWord(6, kUnsupported);
  }
}

// Each pair of code and register or object has its own entry. A get before any set creates an
// empty one, which the resize turns into zeros, so the reply has its full size either way.
void Firmware::Remembered(Exchange& exchange, uint32_t which, size_t offset, size_t size) {
  os::Buffer& value = values_[{exchange.code(), which}];
  if (exchange.action() != kGet) value = exchange.Field(offset, size);
  value.resize(size);
  exchange.Put(offset, value);
}

void Firmware::DataRate(Exchange& exchange) {
  constexpr uint16_t kFixed = 1;
  constexpr uint16_t kQuery = 2;
  // A query leaves the setting alone, kFixed stores the one rate, and any other action returns to
  // automatic. The reply then shows the state after that: one rate index, or all twelve at offsets
  // 12 to 23.
  if (exchange.action() != kQuery)
    fixed_rate_ = exchange.action() == kFixed ? std::optional(exchange.Byte(12)) : std::nullopt;
  if (fixed_rate_) return exchange.Put(12, os::BytesOf(*fixed_rate_));
  for (uint8_t index = 0; index < kRateCount; ++index) exchange.Put(12 + index, os::BytesOf(index));
}

// ---- Networks ----

void Firmware::Scan(Exchange& exchange) {
  const std::string wanted = exchange.Ssid(17);
  os::Buffer channels = exchange.Field(52, 14);
  // Zeros are unused places in the list. They have to go before the delay is computed, which
  // counts channels: 100 ms each for channels 1, 6 and 11 makes 300 ms.
  std::erase(channels, 0);
  exchange.reply.delay = os::Milliseconds(exchange.Word(66)) * channels.size();

  os::ByteWriter signals;
  os::ByteWriter descriptions;
  for (const Station& station : air_.stations()) {
    if (std::ranges::count(channels, station.channel) == 0 || (!wanted.empty() && station.ssid != wanted)) continue;
    const os::Buffer description =
        os::ByteWriter().Append(station.bssid).Append(station.Beacon(!wanted.empty())).Take();
    // The 2 is the length word before each description. The list ends at the first station that
    // does not fit, even if a later one would.
    if (signals.size() == kMostInScanReply || descriptions.size() + 2 + description.size() > kLargestDescriptions)
      break;
    signals.U8(-station.level);
    descriptions.U16(description.size()).Append(description);
  }
  exchange.ClearPayload(33);
  // One byte a station from offset 14; the limit of 16 stations keeps them clear of the size word
  // at 30. The station count follows at 32 and the descriptions at 33.
  exchange.Put(14, signals.bytes());
  exchange.Put(30, os::ByteWriter().U16(descriptions.size()).U8(signals.size()).Append(descriptions.bytes()).bytes());
}

// Only a station on the channel that the radio is tuned to is heard.
const Station* Firmware::StationAt(os::Bytes bssid, bool ad_hoc) {
  for (const Station& station : air_.stations()) {
    if (std::ranges::equal(station.bssid, bssid) && station.channel == channel_ && station.ad_hoc == ad_hoc)
      return &station;
  }
  return nullptr;
}

namespace {

constexpr uint16_t kPrivacy = 1 << 4;
constexpr uint8_t kVendorElement = 221;
constexpr std::array<uint8_t, 4> kWpaKind{0x00, 0x50, 0xF2, 0x01};
// The elements of an 802.11 beacon follow the timestamp, the interval and the capabilities: 8 + 2
// + 2 bytes.
constexpr size_t kFixedBeaconFields = 12;
constexpr size_t kWpaCapabilitiesSize = 2;

constexpr uint16_t kCapabilitiesUnsupported = 10;
constexpr uint16_t kInvalidElement = 40;

// The body of the WPA element in the station's beacons; empty when it sends none.
os::Buffer WpaBodyOf(const Station& station) {
  const os::Buffer beacon = station.Beacon(true);
  os::ByteReader elements(os::Bytes(beacon).subspan(kFixedBeaconFields));
  while (elements.remaining() >= 2) {
    const uint8_t id = elements.U8();
    const os::Bytes body = elements.Take(elements.U8());
    // The body returned includes the four kind bytes but not the id and length, which is the form
    // SecurityRefusal cuts out of the card's element.
    if (id == kVendorElement && body.size() >= kWpaKind.size() &&
        std::ranges::equal(body.first(kWpaKind.size()), kWpaKind))
      return os::Buffer(body.begin(), body.end());
  }
  return {};
}

// An access point takes only a station that asks for its own protection: for WPA its own element, of which the station
// may leave off the capabilities at the end, and privacy for WEP and WPA alike. A card in RSN mode asks for WPA
// whatever element it was given. 0 when they agree.
uint16_t SecurityRefusal(const Station& station, uint16_t capability, bool rsn, os::Bytes element) {
  const bool wpa = station.protection == Station::Protection::kWpa;
  // This works both ways: RSN mode is refused by an open or WEP network, and a WPA network refuses
  // a card without it.
  if (rsn != wpa) return kInvalidElement;
  if (wpa) {
    const os::Buffer own = WpaBodyOf(station);
    os::ByteReader given(element);
    const bool tagged = given.U8() == kVendorElement;
    const os::Bytes body = given.Take(given.U8());
    // With an own body of 24 bytes, given bodies of 22 to 24 are accepted if they match from the
    // start. The upper bound has to be tested before first(), which may not reach beyond the own
    // body.
    const bool agrees = tagged && given.ok() && body.size() + kWpaCapabilitiesSize >= own.size() &&
                        body.size() <= own.size() && std::ranges::equal(body, os::Bytes(own).first(body.size()));
    if (!agrees) return kInvalidElement;
  }
  const bool privacy = (capability & kPrivacy) != 0;
  return privacy == (station.protection != Station::Protection::kNone) ? 0 : kCapabilitiesUnsupported;
}

}  // namespace

void Firmware::Associate(Exchange& exchange) {
  const Station* station = StationAt(exchange.Field(8, 6), false);
  const bool offers_rates = exchange.Byte(71) != 0;
  // A missing station, another name or no offered rates all end in the unspecified failure. The
  // station may be dereferenced only once this holds.
  const bool fits = station && station->ssid == exchange.Ssid(20) && offers_rates;
  uint16_t status = kUnspecifiedFailure;
  if (fits) {
    status = SecurityRefusal(*station, exchange.Word(16), rsn_, exchange.Field(85, 24));
    // The station's own configured refusal counts only when the security agrees, so a security
    // mismatch is reported first.
    if (status == 0) status = station->refusal;
  }

  exchange.ClearPayload(16);
  exchange.PutWord(10, status);
  // A pairwise key belongs to one association, so it goes whether or not the new one succeeds. A
  // failed attempt also leaves the network joined before.
  pairwise_key_.clear();
  if (status != 0) return air_.Leave();
  constexpr std::array<uint8_t, 6> kRatesElement{1, 4, 0x82, 0x84, 0x8B, 0x96};
  exchange.PutWord(8, station->Capability());
  exchange.PutWord(12, 1);
  exchange.PutWord(14, kRatesElement.size());
  exchange.Put(16, kRatesElement);
  air_.Join(*station);
}

void Firmware::StartAdHoc(Exchange& exchange) {
  Station own{.ssid = exchange.Ssid(8), .bssid = identity_.address, .channel = exchange.Byte(54), .ad_hoc = true};
  // The factory address 00A0C6470001 gives the network 02A0C6470001.
  own.bssid[0] |= 0x02;  // locally administered
  if (mac_control_ & kWepOn) {
    own.protection = Station::Protection::kWep;
    own.key = wep_key_;
  }
  exchange.ClearPayload(17);
  // The network must be on the channel already tuned. A failure here does not leave the network
  // currently joined.
  if (own.ssid.empty() || own.channel != channel_) return exchange.PutWord(8, kUnspecifiedFailure);
  exchange.Put(11, own.bssid);
  air_.Join(own);
}

void Firmware::JoinAdHoc(Exchange& exchange) {
  const Station* station = StationAt(exchange.Field(8, 6), true);
  exchange.ClearPayload(17);
  // Protection is not compared on joining; a differing key shows later, when Passes rejects the
  // frames.
  if (!station || station->ssid != exchange.Ssid(14) || station->refusal != 0)
    return exchange.PutWord(8, kUnspecifiedFailure);
  air_.Join(*station);
}

// ---- Keys ----

void Firmware::SetWepKeys(Exchange& exchange) {
  constexpr std::array<size_t, 4> kSizeOfType{0, 5, 13, 16};
  // Reduces the index to the four key places, each 16 bytes wide. Index 2 with type 1 takes 5
  // bytes from offset 48; type 0 gives an empty key. Only the key set last is kept.
  const size_t index = exchange.Word(10) % 4;
  wep_key_ = exchange.Field(16 + index * kKeySize, kSizeOfType[exchange.Byte(12 + index) % 4]);
}

void Firmware::PairwiseKey(Exchange& exchange) {
  constexpr uint16_t kRead = 2;
  if (exchange.action() == kRead) return exchange.Put(10, pairwise_key_);
  pairwise_key_ = exchange.Field(10, kKeySize);
}

bool Firmware::receiver_on() const { return mac_control_ & kReceiveOn; }

bool Firmware::Passes(os::Bytes frame) const {
  constexpr std::array<uint8_t, 2> kHandshakeType{0x88, 0x8E};
  if (!air_.joined()) return false;
  const Station& station = *air_.joined();
  switch (station.protection) {
    case Station::Protection::kNone: return !(mac_control_ & kWepOn);
    case Station::Protection::kWep: return (mac_control_ & kWepOn) && wep_key_ == station.key;
    // With WEP on the card takes every frame for a WEP one, both ways, and a WPA network's are not.
    case Station::Protection::kWpa:
      if (mac_control_ & kWepOn) return false;
      break;
  }
  // The key handshake, EtherType 0x888E behind the two addresses, has to pass before there is a
  // pairwise key, or none could be agreed on. Other WPA frames need the station's key, and an
  // empty one never matches.
  const bool handshake = frame.size() >= 14 && std::ranges::equal(frame.subspan(12, 2), kHandshakeType);
  return handshake || (!pairwise_key_.empty() && pairwise_key_ == station.key);
}

// ---- Power save ----

void Firmware::PowerSave(Exchange& exchange) {
  constexpr uint16_t kEnter = 48;
  constexpr uint16_t kSleepConfirmed = 52;
  // At least 1, so that the sleep in NextPowerEvent never has zero length.
  wake_up_period_ = std::max<uint16_t>(exchange.Word(12), 1);
  if (exchange.action() == kSleepConfirmed) {
    // The card goes to sleep on this command, so it gets no answer; Execute leaves an empty reply
    // empty.
    exchange.reply.bytes.clear();
    power_ = Power::kAsleep;
  } else {
    power_ = exchange.action() == kEnter ? Power::kListening : Power::kFull;
  }
}

std::optional<Firmware::Event> Firmware::NextPowerEvent() {
  if (power_ == Power::kFull) return std::nullopt;
  // The old state picks the event, and the card is listening afterwards in both cases. From sleep
  // it wakes after the period, 300 ms for a period of 3. While listening it asks to sleep after 10
  // ms, and asks again on each call until the host confirms.
  if (std::exchange(power_, Power::kListening) == Power::kAsleep)
    return Event{kAwakeEvent, kBeaconPeriod * wake_up_period_};
  return Event{kSleepRequestEvent, kListeningTime};
}

}  // namespace sim
