// What can be asked of a network adapter or set in it, and the records that travel with those requests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace os::ndis {

// An adapter may know further numbers of its own.
using Oid = uint32_t;

// The high bytes name the family: 0x0001 general properties, 0x0002 general statistics, 0x0101 and
// 0x0102 for 802.3, 0x0D for wireless, 0xFD for plug and play and power. These are the NDIS
// numbers, which drivers and programs share, so a value here must not change.
inline constexpr Oid OID_GEN_SUPPORTED_LIST = 0x00010101;
inline constexpr Oid OID_GEN_HARDWARE_STATUS = 0x00010102;
inline constexpr Oid OID_GEN_MEDIA_SUPPORTED = 0x00010103;
inline constexpr Oid OID_GEN_MEDIA_IN_USE = 0x00010104;
inline constexpr Oid OID_GEN_MAXIMUM_LOOKAHEAD = 0x00010105;
// This size leaves the link header out, while OID_GEN_MAXIMUM_TOTAL_SIZE counts it: for plain
// Ethernet 1500 and 1514 bytes.
inline constexpr Oid OID_GEN_MAXIMUM_FRAME_SIZE = 0x00010106;
// 11 Mbit/s is told as 110000.
inline constexpr Oid OID_GEN_LINK_SPEED = 0x00010107;  // in 100 bit/s
inline constexpr Oid OID_GEN_TRANSMIT_BUFFER_SPACE = 0x00010108;
inline constexpr Oid OID_GEN_RECEIVE_BUFFER_SPACE = 0x00010109;
inline constexpr Oid OID_GEN_TRANSMIT_BLOCK_SIZE = 0x0001010A;
inline constexpr Oid OID_GEN_RECEIVE_BLOCK_SIZE = 0x0001010B;
inline constexpr Oid OID_GEN_VENDOR_ID = 0x0001010C;
inline constexpr Oid OID_GEN_VENDOR_DESCRIPTION = 0x0001010D;
inline constexpr Oid OID_GEN_CURRENT_PACKET_FILTER = 0x0001010E;
inline constexpr Oid OID_GEN_CURRENT_LOOKAHEAD = 0x0001010F;
inline constexpr Oid OID_GEN_DRIVER_VERSION = 0x00010110;
inline constexpr Oid OID_GEN_MAXIMUM_TOTAL_SIZE = 0x00010111;
inline constexpr Oid OID_GEN_PROTOCOL_OPTIONS = 0x00010112;
inline constexpr Oid OID_GEN_MAC_OPTIONS = 0x00010113;
inline constexpr Oid OID_GEN_MEDIA_CONNECT_STATUS = 0x00010114;
inline constexpr Oid OID_GEN_MAXIMUM_SEND_PACKETS = 0x00010115;
inline constexpr Oid OID_GEN_VENDOR_DRIVER_VERSION = 0x00010116;
inline constexpr Oid OID_GEN_SUPPORTED_GUIDS = 0x00010117;
inline constexpr Oid OID_GEN_PHYSICAL_MEDIUM = 0x00010202;
inline constexpr Oid OID_GEN_MACHINE_NAME = 0x0001021A;
inline constexpr Oid OID_GEN_XMIT_OK = 0x00020101;
inline constexpr Oid OID_GEN_RCV_OK = 0x00020102;
inline constexpr Oid OID_GEN_XMIT_ERROR = 0x00020103;
inline constexpr Oid OID_GEN_RCV_ERROR = 0x00020104;
inline constexpr Oid OID_GEN_RCV_NO_BUFFER = 0x00020105;
inline constexpr Oid OID_GEN_DIRECTED_FRAMES_RCV = 0x00020208;
inline constexpr Oid OID_GEN_RCV_CRC_ERROR = 0x0002020D;
inline constexpr Oid OID_GEN_TRANSMIT_QUEUE_LENGTH = 0x0002020E;

inline constexpr Oid OID_802_3_PERMANENT_ADDRESS = 0x01010101;
inline constexpr Oid OID_802_3_CURRENT_ADDRESS = 0x01010102;
// A set replaces the whole list, so its data is a whole number of six-byte addresses, 12 bytes for
// two.
inline constexpr Oid OID_802_3_MULTICAST_LIST = 0x01010103;
inline constexpr Oid OID_802_3_MAXIMUM_LIST_SIZE = 0x01010104;
inline constexpr Oid OID_802_3_RCV_ERROR_ALIGNMENT = 0x01020101;
inline constexpr Oid OID_802_3_XMIT_ONE_COLLISION = 0x01020102;
inline constexpr Oid OID_802_3_XMIT_MORE_COLLISIONS = 0x01020103;

inline constexpr Oid OID_802_11_BSSID = 0x0D010101;
inline constexpr Oid OID_802_11_SSID = 0x0D010102;
inline constexpr Oid OID_802_11_INFRASTRUCTURE_MODE = 0x0D010108;
inline constexpr Oid OID_802_11_ADD_WEP = 0x0D010113;
inline constexpr Oid OID_802_11_REMOVE_WEP = 0x0D010114;
inline constexpr Oid OID_802_11_DISASSOCIATE = 0x0D010115;
inline constexpr Oid OID_802_11_AUTHENTICATION_MODE = 0x0D010118;
inline constexpr Oid OID_802_11_PRIVACY_FILTER = 0x0D010119;
// Only starts a scan; what it found is read afterwards with OID_802_11_BSSID_LIST.
inline constexpr Oid OID_802_11_BSSID_LIST_SCAN = 0x0D01011A;
inline constexpr Oid OID_802_11_ENCRYPTION_STATUS = 0x0D01011B;
// The same number under its older name, so one switch cannot have a case for each.
inline constexpr Oid OID_802_11_WEP_STATUS = OID_802_11_ENCRYPTION_STATUS;
inline constexpr Oid OID_802_11_RELOAD_DEFAULTS = 0x0D01011C;
inline constexpr Oid OID_802_11_ADD_KEY = 0x0D01011D;
inline constexpr Oid OID_802_11_REMOVE_KEY = 0x0D01011E;
inline constexpr Oid OID_802_11_ASSOCIATION_INFORMATION = 0x0D01011F;
inline constexpr Oid OID_802_11_TEST = 0x0D010120;
inline constexpr Oid OID_802_11_NETWORK_TYPES_SUPPORTED = 0x0D010203;
inline constexpr Oid OID_802_11_NETWORK_TYPE_IN_USE = 0x0D010204;
inline constexpr Oid OID_802_11_TX_POWER_LEVEL = 0x0D010205;
inline constexpr Oid OID_802_11_RSSI = 0x0D010206;
inline constexpr Oid OID_802_11_RSSI_TRIGGER = 0x0D010207;
inline constexpr Oid OID_802_11_FRAGMENTATION_THRESHOLD = 0x0D010209;
inline constexpr Oid OID_802_11_RTS_THRESHOLD = 0x0D01020A;
inline constexpr Oid OID_802_11_NUMBER_OF_ANTENNAS = 0x0D01020B;
inline constexpr Oid OID_802_11_RX_ANTENNA_SELECTED = 0x0D01020C;
inline constexpr Oid OID_802_11_TX_ANTENNA_SELECTED = 0x0D01020D;
inline constexpr Oid OID_802_11_SUPPORTED_RATES = 0x0D01020E;
inline constexpr Oid OID_802_11_DESIRED_RATES = 0x0D010210;
inline constexpr Oid OID_802_11_CONFIGURATION = 0x0D010211;
inline constexpr Oid OID_802_11_POWER_MODE = 0x0D010216;
inline constexpr Oid OID_802_11_BSSID_LIST = 0x0D010217;
inline constexpr Oid OID_802_11_STATISTICS = 0x0D020212;

inline constexpr Oid OID_PNP_CAPABILITIES = 0xFD010100;
inline constexpr Oid OID_PNP_SET_POWER = 0xFD010101;
inline constexpr Oid OID_PNP_QUERY_POWER = 0xFD010102;
inline constexpr Oid OID_PNP_ADD_WAKE_UP_PATTERN = 0xFD010103;
inline constexpr Oid OID_PNP_REMOVE_WAKE_UP_PATTERN = 0xFD010104;
inline constexpr Oid OID_PNP_ENABLE_WAKE_UP = 0xFD010106;

using MacAddress = std::array<uint8_t, 6>;
inline constexpr MacAddress kBroadcastAddress{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class Medium : uint32_t { k802_3 = 0 };
enum class PhysicalMedium : uint32_t { kUnspecified = 0, kWirelessLan = 1, kNative802_11 = 9 };
enum class MediaState : uint32_t { kConnected = 0, kDisconnected = 1 };
enum class HardwareStatus : uint32_t { kReady = 0, kInitialising = 1, kNotReady = 4 };
// The values start at 1, so each is one more than the state's own digit: kD3 is 4.
enum class PowerState : uint32_t { kD0 = 1, kD1, kD2, kD3 };

enum class InfrastructureMode : uint32_t { kAdHoc = 0, kInfrastructure = 1 };
// The numbers are those of NDIS and travel in requests, so the gap at 2 has to stay.
enum class AuthenticationMode : uint32_t { kOpen = 0, kShared = 1, kWpa = 3, kWpaPsk = 4, kWpaNone = 5 };
enum class NetworkType : uint32_t { kFrequencyHopping = 0, kDirectSequence = 1, kOfdm24 = 3 };

// A set names the cipher by its enabled value; an answer may also say that the cipher is chosen
// but its key is missing. That value is one higher for TKIP and AES (4 and 5, 6 and 7), but two
// higher for WEP, because 1 means no encryption.
enum class EncryptionStatus : uint32_t {
  kWepEnabled = 0,
  kDisabled = 1,
  kWepKeyAbsent = 2,
  kTkipEnabled = 4,
  kTkipKeyAbsent = 5,
  kAesEnabled = 6,
  kAesKeyAbsent = 7,
};

// The name is counted and has no terminator: one of 32 bytes fills the array to its end, so
// `bytes` must not be read as a C string.
struct Ssid {
  uint32_t length = 0;
  std::array<char, 32> bytes{};

  // Both cut what does not fit.
  static Ssid From(std::string_view text) {
    Ssid ssid;
    // copy returns how many characters it took, so 40 characters give a length of 32. The bytes
    // behind a shorter name stay zero.
    ssid.length = static_cast<uint32_t>(text.copy(ssid.bytes.data(), ssid.bytes.size()));
    return ssid;
  }
  // A record filled elsewhere may carry a length above 32; the smaller of the two keeps the view
  // inside the array. The view points into this object and must not outlive it.
  std::string_view text() const { return {bytes.data(), std::min<size_t>(length, bytes.size())}; }

  // Compares only the counted bytes, so leftovers behind the name make no difference.
  bool operator==(const Ssid& other) const { return text() == other.text(); }
};
// These records travel as raw bytes. The asserts catch a changed field or unexpected padding that
// would shift what the other side reads.
static_assert(sizeof(Ssid) == 36);

struct Configuration {
  uint32_t length;
  // In units of 1024 microseconds: 100 is 102.4 ms.
  uint32_t beacon_period;
  uint32_t atim_window;
  // Channel 6 is thus 2437 in a scanned record and 2437000 in one that is set.
  uint32_t frequency;  // MHz for a network that was scanned, kHz for one that is set or was started here
  uint32_t hopping_length;
  uint32_t hop_pattern;
  uint32_t hop_set;
  uint32_t dwell_time;
};
static_assert(sizeof(Configuration) == 32);

// OID_802_11_BSSID_LIST answers a 32-bit count and that many of these, each followed by `ie_length` bytes: timestamp,
// beacon interval, capability and information elements. An empty list answers nothing at all.
struct BssRecord {
  // A walk over the list advances by this and not by sizeof, as the elements differ in size from
  // network to network. The first record starts at byte 4, behind the count.
  uint32_t length;  // from here to the next record
  MacAddress bssid;
  // Fills bytes 10 and 11, so that the SSID starts at 12, a multiple of four.
  uint16_t reserved;
  Ssid ssid;
  uint32_t privacy;
  // Signed, and normally negative: -50 is a stronger signal than -80.
  int32_t level;  // dBm
  NetworkType network_type;
  Configuration configuration;
  InfrastructureMode mode;
  // 0x96 is a basic rate of 11 Mbit/s: without bit 7 it is 0x16, or 22 steps of 500 kbit/s. Mask
  // the bit before comparing rates.
  std::array<uint8_t, 16> rates;  // in 500 kbit/s; bit 7 marks a basic rate
  uint32_t ie_length;
  uint32_t padding;
};
static_assert(sizeof(BssRecord) == 120);

// Flags in a key's index.
inline constexpr uint32_t kTransmitKey = 1U << 31;
// The flags are combined with the key's number in the low bits: 0xC0000000 is key 0, pairwise and
// used for sending.
inline constexpr uint32_t kPairwiseKey = 1U << 30;
inline constexpr uint32_t kAuthenticatorKey = 1U << 28;

// OID_802_11_ADD_WEP. The record may end with the key's last byte.
struct WepKey {
  uint32_t length;
  uint32_t index;
  uint32_t key_length;
  // Starts at byte 12, so a record that ends with a 13-byte key has 25 bytes and one with a 5-byte
  // key 17. A check against sizeof, which is 28, would refuse both.
  std::array<uint8_t, 16> material;
};
static_assert(sizeof(WepKey) == 28);

// OID_802_11_ADD_KEY. The record may end with the key's last byte.
struct Key {
  uint32_t length;
  uint32_t index;
  uint32_t key_length;
  MacAddress bssid;
  // Brings the 64-bit counter to byte 24, where its alignment needs it.
  std::array<uint8_t, 6> padding;
  uint64_t receive_counter;
  // Starts at byte 32: with a 16-byte key the record may end after 48 bytes, with a 32-byte key it
  // has the full 64.
  std::array<uint8_t, 32> material;
};
static_assert(sizeof(Key) == 64);

// OID_802_11_REMOVE_KEY.
struct KeyRemoval {
  uint32_t length;
  uint32_t index;
  MacAddress bssid;
  uint16_t padding;
};
static_assert(sizeof(KeyRemoval) == 16);

// OID_802_11_ASSOCIATION_INFORMATION. The elements follow; offsets count from the record's start.
struct AssociationInformation {
  uint32_t length;
  // 0x7 means that capability, interval and access point all hold values; a field whose bit is
  // clear is not to be used.
  uint16_t request_fields;  // bit n: the n-th of the next three is valid
  uint16_t request_capability;
  uint16_t listen_interval;
  MacAddress access_point;
  uint32_t request_ie_length;
  // As offsets count from the start of the record, elements directly behind it are at 40. If the
  // request's took 50 bytes, a response's directly after them would be at 90.
  uint32_t request_ie_offset;
  uint16_t response_fields;  // likewise
  uint16_t response_capability;
  uint16_t status_code;
  uint16_t association_id;
  uint32_t response_ie_length;
  uint32_t response_ie_offset;
};
static_assert(sizeof(AssociationInformation) == 40);

}  // namespace os::ndis
