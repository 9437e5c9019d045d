// The QueryInformation handler.

#include <algorithm>

#include "qm47bg.h"
#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"
#include "wlan/qm47bg/tool_requests.h"

namespace wlan {
namespace {

using namespace os::ndis;

constexpr Oid kSpareWord1 = 0xFF010201;
constexpr Oid kSpareWord2 = 0xFF010202;
constexpr Oid kChipDescription = 0xFF010203;

constexpr char kDescription[] = "Talvoro T5100 802.11 CompactFlash CARD NIC";
constexpr uint16_t kNdisVersion = 0x0501;
constexpr uint32_t kLargestPayload = 1500;
constexpr uint32_t kLargestFrame = 1514;
constexpr uint32_t kMacOptions = 12;
constexpr uint32_t kPriorityOption = 64;
constexpr uint8_t kInterfaceNumber = 2;
constexpr size_t kFirmwareCounters = 76;

// clang-format off
constexpr std::array<Oid, 76> kSupportedOids{
    0x0D01011D, 0x0D010113, 0x0D01011F, 0x0D010118, 0x0D010101, 0x0D010217, 0x0D01011A, 0x0D010211, 0x0D010210,
    0x0D010115, 0x0D01011B, 0x0D010209, 0x0D010108, 0x0D010204, 0x0D010203, 0x0D010216, 0x0D010119, 0x0D01011C,
    0x0D01011E, 0x0D010114, 0x0D010206, 0x0D010207, 0x0D01020A, 0x0D01020C, 0x0D010102, 0x0D01020E, 0x0D010120,
    0x0D01020D, 0x0D010205, 0x01010102, 0x01010104, 0x01010103, 0x01010101, 0x01020101, 0x01020103, 0x01020102,
    0x0001010F, 0x0001010E, 0x00020208, 0x00010110, 0x00010102, 0x00010107, 0x00010113, 0x00010106, 0x00010105,
    0x00010115, 0x00010111, 0x00010114, 0x00010104, 0x00010103, 0x00010202, 0x00010112, 0x00020104, 0x00020105,
    0x00020102, 0x0001010B, 0x00010109, 0x00010101, 0x0001010A, 0x00010108, 0x0002020E, 0x0001010D, 0x00010116,
    0x0001010C, 0x00020103, 0x00020101, 0xFD010100, 0xFD010106, 0xFD010102, 0xFD010101, 0xFF010300, 0xFF010303,
    0xFF010302, 0xFF010301, 0xFF010304, 0x0D01020B};
// clang-format on

struct GuidRecord {
  // {3D8F1F43-7C2A-4393-BCF0-EE4E07DC4068}
  std::array<uint8_t, 16> guid{0x43, 0x1F, 0x8F, 0x3D, 0x2A, 0x7C, 0x93, 0x43,
                               0xBC, 0xF0, 0xEE, 0x4E, 0x07, 0xDC, 0x40, 0x68};
  Oid oid;
  uint32_t size;
  uint32_t flags;
};
static_assert(sizeof(GuidRecord) == 28);

constexpr GuidRecord kGuids[] = {{.oid = kSpareWord2, .size = 4, .flags = 1},
                                 {.oid = kSpareWord1, .size = 4, .flags = 1},
                                 {.oid = kChipDescription, .size = 0xFFFFFFFF, .flags = 0x25}};

struct FixedWord {
  Oid oid;
  uint32_t value;
};

constexpr FixedWord kFixedWords[] = {
    {OID_GEN_MEDIA_SUPPORTED, static_cast<uint32_t>(Medium::k802_3)},
    {OID_GEN_MEDIA_IN_USE, static_cast<uint32_t>(Medium::k802_3)},
    {OID_GEN_PHYSICAL_MEDIUM, static_cast<uint32_t>(PhysicalMedium::kWirelessLan)},
    {OID_GEN_MAXIMUM_LOOKAHEAD, kLargestPayload},
    {OID_GEN_CURRENT_LOOKAHEAD, kLargestPayload},
    {OID_GEN_MAXIMUM_FRAME_SIZE, kLargestPayload},
    {OID_GEN_TRANSMIT_BUFFER_SPACE, 0},
    {OID_GEN_RECEIVE_BUFFER_SPACE, kLargestFrame},
    {OID_GEN_TRANSMIT_BLOCK_SIZE, kLargestFrame},
    {OID_GEN_RECEIVE_BLOCK_SIZE, kLargestFrame},
    {OID_GEN_MAXIMUM_TOTAL_SIZE, kLargestFrame},
    {OID_GEN_MAXIMUM_SEND_PACKETS, 10},
    {OID_GEN_TRANSMIT_QUEUE_LENGTH, 1},
    {OID_802_3_MAXIMUM_LIST_SIZE, command::kMostMulticastAddresses},
    {OID_802_3_RCV_ERROR_ALIGNMENT, 0},
    {OID_802_3_XMIT_ONE_COLLISION, 0},
    {OID_802_3_XMIT_MORE_COLLISIONS, 0},
    {OID_802_11_NETWORK_TYPE_IN_USE, static_cast<uint32_t>(NetworkType::kDirectSequence)},
    {OID_802_11_NUMBER_OF_ANTENNAS, 1},
    {kSpareWord1, 0},
    {kSpareWord2, 0},
};

// Here a short buffer is an invalid length; elsewhere it is too short.
constexpr LeastLength kNeeds[] = {
    {OID_GEN_CURRENT_PACKET_FILTER, 4},
    {OID_802_11_BSSID, sizeof(MacAddress)},
    {OID_802_11_SSID, sizeof(Ssid)},
    {OID_802_11_INFRASTRUCTURE_MODE, 4},
    {OID_802_11_NETWORK_TYPES_SUPPORTED, 8},
    {OID_802_11_TX_POWER_LEVEL, 4},
    {OID_802_11_FRAGMENTATION_THRESHOLD, 4},
    {OID_802_11_RTS_THRESHOLD, 4},
    {OID_802_11_SUPPORTED_RATES, kRates.size()},
    {OID_802_11_DESIRED_RATES, 8},
    {OID_802_11_CONFIGURATION, sizeof(Configuration)},
    {OID_PNP_QUERY_POWER, 4},
    {OID_VENDOR_BAND_CONFIG, 4},
    {OID_VENDOR_NOISE_FLOOR, 4},
    {OID_VENDOR_MAX_RATE, 4},
    {OID_VENDOR_CURRENT_CHANNEL, 4},
    {OID_VENDOR_GET_LOG, kFirmwareCounters},
};

template <typename T>
std::optional<uint32_t> Word(T value) {
  return static_cast<uint32_t>(value);
}

uint32_t VendorId(const Hardware& hardware) {
  const MacAddress& address = hardware.permanent_address;
  return std::bit_cast<uint32_t>(std::array{address[0], address[1], address[2], kInterfaceNumber});
}

InfrastructureMode ModeOfCurrentEntry(WlanAdapter& adapter) {
  const std::vector<Bss>& entries = adapter.scanner.list().entries();
  const Link& link = adapter.link;
  return (link.connected() || link.list_index >= entries.size() ? link.current : entries[link.list_index]).record.mode;
}

std::optional<uint32_t> WordFor(WlanAdapter& adapter, Oid oid) {
  if (const auto* fixed = std::ranges::find(kFixedWords, oid, &FixedWord::oid); fixed != std::end(kFixedWords)) {
    return fixed->value;
  }
  const Settings& settings = adapter.settings;
  const Link& link = adapter.link;
  switch (oid) {
    case OID_GEN_HARDWARE_STATUS: return Word(adapter.hardware.status);
    case OID_GEN_LINK_SPEED: return link.speed != 0 ? link.speed : Link::kIdleSpeed;
    case OID_GEN_VENDOR_ID: return VendorId(adapter.hardware);
    case OID_GEN_CURRENT_PACKET_FILTER: return adapter.filters.packets;
    case OID_GEN_MAC_OPTIONS: return kMacOptions | (settings.qos != 0 ? kPriorityOption : 0);
    case OID_GEN_MEDIA_CONNECT_STATUS:
      return Word(link.connected() ? MediaState::kConnected : MediaState::kDisconnected);
    case OID_GEN_VENDOR_DRIVER_VERSION: return adapter.hardware.firmware_release << 8;
    case OID_802_11_INFRASTRUCTURE_MODE: return Word(ModeOfCurrentEntry(adapter));
    case OID_802_11_AUTHENTICATION_MODE: return Word(adapter.security.authentication());
    case OID_802_11_PRIVACY_FILTER: return adapter.filters.privacy;
    case OID_802_11_ENCRYPTION_STATUS: return Word(adapter.security.encryption());
    case OID_802_11_RSSI: return link.last_level;
    case OID_802_11_RSSI_TRIGGER: return settings.roaming_level;
    case OID_802_11_RX_ANTENNA_SELECTED: return settings.receive_antenna;
    case OID_802_11_TX_ANTENNA_SELECTED: return settings.transmit_antenna;
    case OID_802_11_POWER_MODE: return adapter.power_save.on();
    case OID_VENDOR_BAND_CONFIG: return settings.band_config;
    case OID_VENDOR_NOISE_FLOOR: return adapter.roaming.noise_floor();
    case OID_VENDOR_MAX_RATE: return RateOf(std::ranges::max(link.current.record.rates, {}, RateOf));
    case OID_VENDOR_CURRENT_CHANNEL: return link.connected() ? link.channel : 0;
    case OID_VENDOR_AVERAGE_RSSI: return adapter.roaming.average();
    case OID_VENDOR_DISCONNECT_LEVEL: return settings.disconnect_level;
    case OID_VENDOR_POWER_MODE_LEVEL: return settings.PowerSaveLevel();
    default: return std::nullopt;
  }
}

std::optional<uint64_t> CounterFor(const WlanAdapter& adapter, Oid oid) {
  switch (oid) {
    case OID_GEN_XMIT_OK: return adapter.transmitter.counters().sent;
    case OID_GEN_XMIT_ERROR: return adapter.transmitter.counters().errors;
    case OID_GEN_RCV_OK:
    case OID_GEN_DIRECTED_FRAMES_RCV: return adapter.receiver.counters().received;
    case OID_GEN_RCV_ERROR: return adapter.receiver.counters().errors;
    case OID_GEN_RCV_NO_BUFFER: return adapter.receiver.counters().dropped;
    case OID_GEN_RCV_CRC_ERROR: return 0;
    default: return std::nullopt;
  }
}

Status AnswerCounter(Request& request, uint64_t count) {
  request.needed = sizeof count;
  const os::Bytes bytes = os::BytesOf(count);
  return AnswerWith(request, request.buffer.size() == sizeof(uint32_t) ? bytes.first(sizeof(uint32_t)) : bytes);
}

// For a value whose length varies.
Status AnswerRecord(Request& request, os::Bytes value) {
  return AnswerWith(request, value) == Status::kSuccess ? Status::kSuccess : Status::kInvalidLength;
}

// The reply lists indexes into kRates, of which only the first may be 0.
Status ReadDesiredRates(const Message& reply, Request& request) {
  constexpr std::array<uint8_t, 2> kAutomatic{0, 1};
  const auto [first, second] = reply.At<std::array<uint8_t, 2>>(12);
  if (first >= kRates.size()) return Status::kFailure;
  return AnswerWith(request, second != 0 ? os::Bytes(kAutomatic) : os::BytesOf(kRates[first]));
}

Status AskFirmware(WlanAdapter& adapter, Request& request) {
  using command::MibObject;
  constexpr Readout kMibValue{14, 2, 0, 4};
  CommandQueue& commands = adapter.commands;
  switch (request.oid) {
    case OID_802_3_MULTICAST_LIST:
      if (AnswerRecord(request, adapter.filters.multicast_addresses) != Status::kSuccess) return Status::kInvalidLength;
      return commands.SendFor(request, command::MulticastList(Action::kGet, adapter.filters.multicast_addresses));
    case OID_802_11_TX_POWER_LEVEL:
      return commands.SendFor(request, command::GetTransmitPower(), ReadOut({10, 2, 0, 4}));
    case OID_802_11_FRAGMENTATION_THRESHOLD:
      return commands.SendFor(request, command::GetMib(MibObject::kFragmentationThreshold), ReadOut(kMibValue));
    case OID_802_11_RTS_THRESHOLD:
      return commands.SendFor(request, command::GetMib(MibObject::kRtsThreshold), ReadOut(kMibValue));
    case OID_802_11_DESIRED_RATES: return commands.SendFor(request, command::GetDataRates(), ReadDesiredRates);
    case OID_VENDOR_GET_LOG:
      return commands.SendFor(request, command::Counters(), ReadOut({8, kFirmwareCounters, 0, kFirmwareCounters}));
    default: return QueryForTool(adapter, request);
  }
}

}  // namespace

Status WlanAdapter::QueryInformation(Request& request) {
  if (removed || power_state == PowerState::kD3) return Status::kAdapterRemoved;
  if (Need(request, kNeeds) != Status::kSuccess) return Status::kInvalidLength;
  if (const std::optional<uint32_t> word = WordFor(*this, request.oid)) return AnswerWith(request, os::BytesOf(*word));
  if (const std::optional<uint64_t> count = CounterFor(*this, request.oid)) return AnswerCounter(request, *count);

  const BssRecord& network = link.current.record;
  switch (request.oid) {
    case OID_GEN_SUPPORTED_LIST: return AnswerWith(request, os::BytesOf(kSupportedOids));
    case OID_GEN_SUPPORTED_GUIDS: return AnswerWith(request, os::BytesOf(kGuids));
    case OID_GEN_VENDOR_DESCRIPTION:
    case kChipDescription: return AnswerWith(request, os::BytesOf(kDescription));
    case OID_GEN_DRIVER_VERSION: return AnswerWith(request, os::BytesOf(kNdisVersion));
    case OID_802_3_PERMANENT_ADDRESS: return AnswerWith(request, hardware.permanent_address);
    case OID_802_3_CURRENT_ADDRESS: return AnswerWith(request, hardware.current_address);
    case OID_802_11_BSSID:
      return network.bssid == MacAddress{} ? Status::kAdapterNotReady : AnswerWith(request, network.bssid);
    case OID_802_11_SSID:
      return network.ssid.length == 0 ? Status::kSuccess : AnswerWith(request, os::BytesOf(network.ssid));
    case OID_802_11_ASSOCIATION_INFORMATION: return AnswerRecord(request, security.AssociationInformation());
    case OID_802_11_BSSID_LIST: return AnswerRecord(request, scanner.list().Report());
    case OID_802_11_NETWORK_TYPES_SUPPORTED:
      return AnswerWith(request, os::ByteWriter().U32(1).Write(NetworkType::kDirectSequence).bytes());
    case OID_802_11_SUPPORTED_RATES: return AnswerWith(request, kRates);
    case OID_802_11_CONFIGURATION: return AnswerWith(request, os::BytesOf(link.configuration));
    case OID_802_11_STATISTICS: return Status::kSuccess;
    case OID_PNP_CAPABILITIES: return AnswerWith(request, std::array<uint8_t, 16>{});
    case OID_PNP_QUERY_POWER: {
      const auto state = static_cast<PowerState>(WordAt(request, 0));
      return state == PowerState::kD0 || state == PowerState::kD3 ? Status::kSuccess : Status::kNotSupported;
    }
    default: return AskFirmware(*this, request);
  }
}

}  // namespace wlan
