// The records and constants of the RXBT Bluetooth stack kit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using RxAddress = std::array<uint8_t, 6>;  // byte 0 comes first in the text form

// A failure is one of the general codes, or -(group << 16 | detail).
inline constexpr int32_t kRxOk = 0;
inline constexpr int32_t kRxBadArgument = -82;
inline constexpr int32_t kRxNotRunning = -83;  // no stack, the radio is off, or a restart is under way
inline constexpr int32_t kRxBadHandle = -84;
inline constexpr int32_t kRxFileError = -85;
inline constexpr int32_t kRxUnknownDevice = -0x400002;
inline constexpr int32_t kRxPageTimeout = -0x400004;
inline constexpr int32_t kRxWrongPin = -0x400005;
inline constexpr int32_t kRxAlreadyConnected = -0x40000B;
inline constexpr int32_t kRxNotAllowed = -0x40000C;
inline constexpr int32_t kRxRefused = -0x40000F;
inline constexpr int32_t kRxAborted = -0x400016;
inline constexpr int32_t kRxNotConnected = -0x900012;
inline constexpr int32_t kRxNoMore = -0x900021;
inline constexpr int32_t kRxNoService = -0xB00021;

// The serial-port server answers with positive codes.
inline constexpr int32_t kRxPortExists = 0xD00015;
inline constexpr int32_t kRxPortNotFound = 0xD00021;

inline constexpr size_t kRxLongestPin = 16;
inline constexpr size_t kRxNameSize = 249;
inline constexpr size_t kRxPortNameSize = 8;
inline constexpr size_t kRxChannelMapSize = 10;
inline constexpr uint32_t kRxGeneralInquiry = 0x009E8B33;

// Bits of the discoverability word and of the security word.
inline constexpr uint32_t kRxFixedPinInUse = 0x8;
inline constexpr uint32_t kRxAuthenticate = 0x1;
inline constexpr uint32_t kRxEncrypt = 0x2;

enum RxServiceClass : uint16_t {
  kRxPublicBrowseGroup = 0x1002,
  kRxSerialPortClass = 0x1101,
  kRxLanAccessClass = 0x1102,
  kRxDialUpClass = 0x1103,
  kRxObjectPushClass = 0x1105,
  kRxHeadsetClass = 0x1108,
  kRxAudioGatewayClass = 0x1112,
  kRxAccessPointClass = 0x1116,
};

enum RxServiceId : uint32_t {
  kRxSerialService = 8,
  kRxSerialServerService = 9,
  kRxPanService = 12,
  kRxObexClientService = 13,
  kRxSharedSerialService = 14,
  kRxHeadsetService = 16,
  kRxObexServerService = 19,
  kRxFaxService = 23,
  kRxDialUpService = 25,
  kRxLanService = 26,
};

struct RxRemoteDevice {
  RxAddress address = {};
  char16_t name[kRxNameSize] = {};
  std::array<uint8_t, 3> device_class = {};  // little-endian
  uint8_t reserved[49] = {};
};
static_assert(sizeof(RxRemoteDevice) == 556 && offsetof(RxRemoteDevice, device_class) == 504);

// Where rx_refresh_remote_device_info looks.
enum RxRefresh : uint32_t { kRxCacheIfKnown = 0, kRxAskIfUnnamed = 1, kRxAskAlways = 2 };

// A copy of an entry of the device cache, with the service classes that searches have found so far.
struct RxCachedDevice {
  RxAddress address = {};
  uint16_t service_count = 0;
  uint16_t services[32] = {};
};

enum RxAddressKind : uint32_t { kRxPlainAddress = 1, kRxRfcommAddress = 3, kRxPanAddress = 5, kRxLookUpAddress = 6 };

struct RxSocketAddress {
  uint32_t kind = 0;
  RxAddress address = {};
  uint16_t target = 0;  // PAN: the service class. RFCOMM: the channel, in the low byte.
};
static_assert(sizeof(RxSocketAddress) == 12 && offsetof(RxSocketAddress, target) == 10);

inline constexpr uint32_t kRxShortUuid = 1;
inline constexpr uint32_t kRxServiceClassesAttribute = 0x0900;

struct RxUuid {
  uint32_t kind = 0;
  uint16_t value = 0;
  uint8_t rest[14] = {};
};
static_assert(sizeof(RxUuid) == 20);

enum RxEventType : uint32_t { kRxRestartBegun = 5, kRxStackUp = 7, kRxConnected = 13, kRxDisconnected = 14 };

struct RxStackEvent {
  uint32_t type = 0;
  uint32_t reserved1 = 0;
  uint32_t service = 0;
  uint32_t reserved2[4] = {};
  RxRemoteDevice device = {};
};
static_assert(offsetof(RxStackEvent, service) == 8 && offsetof(RxStackEvent, device) == 28);

struct RxVirtualPort {
  uint32_t kind = 0;
  uint32_t reserved1 = 0;
  uint32_t flags = 0;
  char16_t service_name[384] = {};
  uint16_t reserved2 = 0;
  RxAddress address = {};
  uint16_t reserved3 = 0;
  uint16_t channel = 0;
  uint8_t reserved4[504] = {};
};
static_assert(sizeof(RxVirtualPort) == 1296 && offsetof(RxVirtualPort, address) == 0x30E &&
              offsetof(RxVirtualPort, channel) == 0x316);

// The manager's record of a remote service.
struct RxServiceEntry {
  uint32_t kind = 0;
  RxAddress address = {};
  uint8_t channel = 0;
  uint8_t reserved[25] = {};
  uint32_t service = 0;
  char16_t name[128] = {};
};
static_assert(offsetof(RxServiceEntry, service) == 36 && offsetof(RxServiceEntry, name) == 40);

enum RxHeadsetEvent : uint32_t { kRxHeadsetConnected = 2, kRxHeadsetDisconnected = 3 };
inline constexpr uint32_t kRxHighestGain = 15;

// The last argument of an OBEX callback.
inline constexpr uint32_t kRxObexPeerConnected = 1;

using RxStackCallback = void(const RxStackEvent* event);
using RxHeadsetCallback = int32_t(int32_t headset, uint32_t event, void* context);
using RxObexCallback = int32_t(int32_t service, const char16_t* name, uint32_t size, uint32_t done, uint32_t state);

struct RxObexService {
  uint8_t reserved1[276] = {};
  uint32_t kind = 0;
  uint8_t reserved2[6] = {};
  uint8_t channel = 0;
  uint8_t reserved3[5] = {};
  char16_t inbox[1024] = {};
  int32_t (*add_sdp)(const RxObexService* service) = nullptr;
  int32_t (*serve)(const RxObexService* service, const char16_t* name, uint32_t size) = nullptr;
  int32_t (*delete_sdp)(const RxObexService* service) = nullptr;
};
static_assert(offsetof(RxObexService, channel) == 286 && offsetof(RxObexService, inbox) == 292);

struct RxObexConnect {
  RxSocketAddress peer = {};
  uint8_t reserved1[280] = {};
  char16_t inbox[1024] = {};
  uint32_t reserved2 = 0;
};
static_assert(sizeof(RxObexConnect) == 2344 && offsetof(RxObexConnect, inbox) == 292);
