// A command to the firmware, or its reply: a header of eight bytes and a payload.
#pragma once

#include "wlan/qm47bg/basics.h"

namespace wlan {

// Those that the driver sends itself or whose replies it acts on. The maker's tools may pass any other through.
enum class Code : uint16_t {
  kHardwareSpecification = 3,
  kEeprom = 4,
  kMacReset = 5,
  kScan = 6,
  kStatus = 10,
  kCounters = 11,
  kMulticastList = 16,
  kAuthenticate = 17,
  kAssociationResult = 18,  // kAssociate is answered as this
  kWepKeys = 19,
  kResetStatistics = 20,
  kStatistics = 21,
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
  kReassociate = 37,
  kDisassociate = 38,
  kMacControl = 40,
  kAdHocStart = 43,
  kAdHocJoin = 44,
  kEnableRsn = 47,
  kPairwiseCipher = 49,
  kKeyManagement = 50,
  kPairwiseKey = 52,
  kGroupKey = 53,
  kQos = 56,
  kGroupCipher = 58,
  kAdHocStop = 64,
  kVendor67 = 67,
  kVendor68 = 68,
  kVendor74 = 74,
  kVendor75 = 75,
  kVendor76 = 76,
  kVendor77 = 77,
  kVendor78 = 78,
  kWakeUpPeriod = 79,
  kAssociate = 80,
  kBandAndChannel = 88,
  kCoexistence = 101,
};

// The first word of most payloads.
enum class Action : uint16_t {
  kGet = 0,
  kSet = 1,

  kReadKey = 2,
  kSetAesKey = 3,
  kClearKey = 4,

  kEnterPowerSave = 48,
  kExitPowerSave = 49,
  kSleepConfirmed = 52,
};

struct CmdHeader {
  uint16_t code;
  uint16_t size;
  uint16_t sequence;
  uint16_t result;
};
static_assert(sizeof(CmdHeader) == 8);

inline constexpr uint16_t kReplyBit = 0x8000;

// The code word of the reply that a command will get.
uint16_t ReplyCodeFor(Code code);

// Offsets count from the start of the header.
class Message {
 public:
  static constexpr size_t kPayload = sizeof(CmdHeader);

  // A command of that size with a payload of zeros.
  Message(Code code, size_t size);
  explicit Message(os::Buffer bytes) : bytes_(std::move(bytes)) {}

  template <os::Record T>
  Message& Put(size_t offset, const T& value) {
    return PutBytes(offset, os::BytesOf(value), sizeof value);
  }
  Message& Put8(size_t offset, uint32_t value) { return Put(offset, static_cast<uint8_t>(value)); }
  Message& Put16(size_t offset, uint32_t value) { return Put(offset, static_cast<uint16_t>(value)); }
  // As much of `bytes` as a field of `field_size` holds.
  Message& PutBytes(size_t offset, os::Bytes bytes, size_t field_size);

  // Zero where the message ends too early.
  template <os::Record T>
  T At(size_t offset) const {
    return os::RecordFrom<T>(Slice(offset, sizeof(T))).value_or(T{});
  }
  // Shorter where the message ends too early.
  os::Bytes Slice(size_t offset, size_t size) const;

  CmdHeader header() const { return At<CmdHeader>(0); }
  // Of a reply too: that of the command which it answers.
  Code code() const { return static_cast<Code>(header().code & ~kReplyBit); }
  Action action() const { return At<Action>(kPayload); }
  os::Bytes bytes() const { return bytes_; }

 private:
  os::Buffer bytes_;
};

}  // namespace wlan
