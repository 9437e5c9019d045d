/*
 * Lays out the firmware's commands as byte messages, each field at a set offset that counts from
 * the start of the header. The functions keep no state and send nothing: they turn plain values
 * into a Message, whose sequence number CommandQueue::Stamp() fills in later. The size given to
 * the constructor covers header and payload, so a new field has to fit within it. Commands with an
 * action word are built through WithAction(), and their other fields start at byte 10 or later.
 */
#include "wlan/qm47bg/commands.h"

#include <algorithm>

#include "wlan/qm47bg/requests.h"

namespace wlan::command {
namespace {

using ndis::AuthenticationMode;
using Suite = std::array<uint8_t, 4>;

// Cipher suites and key management suites are numbered separately. TKIP and the pre-shared key
// therefore have the same four bytes, and only the command that carries them tells which is meant.
constexpr Suite kTkipSuite{0x00, 0x50, 0xF2, 0x02};
constexpr Suite k8021xSuite{0x00, 0x50, 0xF2, 0x01};
constexpr Suite kPreSharedKeySuite{0x00, 0x50, 0xF2, 0x02};

// The value starts at byte 14, after action, object and value length, which leaves 128 bytes for
// it.
constexpr size_t kMibSize = 142;
// Four slots: their types in bytes 12 to 15 and their material from byte 16 on, 16 + 4 * 16 = 80.
constexpr size_t kWepKeysSize = 80;
constexpr size_t kKeyFieldSize = 16;
constexpr size_t kMicKeySize = 8;

// Takes an Action or a plain number, because some commands, such as the MAC reset and the data
// rate, have action words of their own.
template <typename Word = Action>
Message WithAction(Code code, size_t size, Word action) {
  return Message(code, size).Put16(Message::kPayload, static_cast<uint16_t>(action));
}

// Slot 2, for example, has its type in byte 14 and its material in bytes 48 to 63. Each call also
// overwrites the key number at byte 10, so with two calls the last one decides it.
void PlaceWepKey(Message& message, const ndis::WepKey& key) {
  const uint32_t slot = KeyNumber(key.index);
  message.Put16(10, slot).Put8(12 + slot, WepKeyType(key));
  message.PutBytes(16 + slot * kKeyFieldSize, os::Bytes(key.material).first(key.key_length), kKeyFieldSize);
}

}  // namespace

Message HardwareSpecification(const MacAddress& current) {
  return Message(Code::kHardwareSpecification, 46).Put(16, current);
}

Message MacReset() {
  constexpr uint16_t kHalt = 3;
  return WithAction(Code::kMacReset, 12, kHalt);
}

Message MacControl(uint16_t word) { return Message(Code::kMacControl, 12).Put16(8, word); }

// The addresses lie end to end and are counted from their total size: 18 bytes make 3. Room for 32
// of them after the 12 bytes in front gives the 204.
Message MulticastList(Action action, os::Bytes addresses) {
  return WithAction(Code::kMulticastList, 204, action)
      .Put16(10, addresses.size() / sizeof(MacAddress))
      .PutBytes(12, addresses, kMostMulticastAddresses * sizeof(MacAddress));
}

Message GetMib(MibObject object) { return WithAction(Code::kMib, kMibSize, Action::kGet).Put(10, object); }

// The value goes out as 16 bits, as the length field before it says, so the upper half of a larger
// one is lost.
Message SetMib(MibObject object, uint32_t value) {
  return WithAction(Code::kMib, kMibSize, Action::kSet).Put(10, object).Put16(12, sizeof(uint16_t)).Put16(14, value);
}

// Unlike the objects that SetMib() writes, this value is a single byte, so the length field holds
// 1. Every mode other than ad hoc is sent as infrastructure.
Message SetBssType(ndis::InfrastructureMode mode) {
  const BssType type = mode == ndis::InfrastructureMode::kAdHoc ? BssType::kAdHoc : BssType::kInfrastructure;
  return WithAction(Code::kMib, kMibSize, Action::kSet)
      .Put(10, MibObject::kBssType)
      .Put16(12, sizeof type)
      .Put(14, type);
}

Message BandAndChannel(uint32_t band, uint32_t channel) {
  return WithAction(Code::kBandAndChannel, 14, Action::kSet).Put16(10, band).Put16(12, channel);
}

Message RfChannel(Action action, uint32_t channel) {
  return WithAction(Code::kRfChannel, 12, action).Put16(10, channel);
}

// Without an index the firmware chooses the rate, and the index byte is 0. Action 0 with index 0
// is thus automatic, while action 1 with index 0 fixes the first rate.
Message SetDataRate(std::optional<uint8_t> rate_index) {
  constexpr uint16_t kAutomatic = 0;
  constexpr uint16_t kFixed = 1;
  return WithAction(Code::kDataRate, 26, rate_index ? kFixed : kAutomatic).Put8(12, rate_index.value_or(0));
}

Message GetDataRates() {
  constexpr uint16_t kQuery = 2;
  return WithAction(Code::kDataRate, 26, kQuery);
}

Message GetTransmitPower() { return WithAction(Code::kTransmitPower, 32, Action::kGet).Put16(10, 8); }

// Three words from byte 10 and four priorities at four-byte steps from byte 16 take up the 32
// bytes exactly.
Message Coexistence(const Settings& settings) {
  return WithAction(Code::kCoexistence, 32, Action::kSet)
      .Put16(10, settings.bt_mode)
      .Put16(12, settings.bt_antenna)
      .Put16(14, settings.bt_frequency)
      .Put(16, settings.bt_transmit_priority_low)
      .Put(20, settings.bt_transmit_priority_high)
      .Put(24, settings.bt_receive_priority_low)
      .Put(28, settings.bt_receive_priority_high);
}

Message Qos(uint32_t value) { return WithAction(Code::kQos, 12, Action::kSet).Put16(10, value); }

Message SignalLevel() { return Message(Code::kSignalLevel, 16); }

Message Counters() { return Message(Code::kCounters, 520); }

// The word at byte 10 is 1 for kEnterPowerSave and 0 for every other action.
Message PowerSave(Action action, uint32_t wake_up_period) {
  return WithAction(Code::kPowerSave, 14, action)
      .Put16(10, action == Action::kEnterPowerSave)
      .Put16(12, wake_up_period);
}

Message WakeUpPeriod(Action action, uint32_t period) {
  return WithAction(Code::kWakeUpPeriod, 14, action).Put16(12, period);
}

// Byte 14 is 1 for shared key authentication and 0 for the other modes, WPA among them, which
// authenticates as an open system before its key exchange.
std::optional<Message> Authenticate(const MacAddress& bssid, AuthenticationMode mode) {
  if (mode == AuthenticationMode::kWpaNone) return std::nullopt;
  return Message(Code::kAuthenticate, 20).Put(8, bssid).Put8(14, mode == AuthenticationMode::kShared);
}

std::optional<Message> KeyManagement(AuthenticationMode mode) {
  if (mode != AuthenticationMode::kWpa && mode != AuthenticationMode::kWpaPsk) return std::nullopt;
  return WithAction(Code::kKeyManagement, 16, Action::kSet)
      .Put(10, mode == AuthenticationMode::kWpaPsk ? kPreSharedKeySuite : k8021xSuite);
}

Message EnableRsn(bool on) { return WithAction(Code::kEnableRsn, 12, Action::kSet).Put16(10, on); }

Message TkipCipher(Code code) { return WithAction(code, 16, Action::kSet).Put(10, kTkipSuite); }

uint8_t WepKeyType(const ndis::WepKey& key) {
  switch (key.key_length) {
    case 5: return 1;
    case 13: return 2;
    case 16: return 3;
    default: return 0;
  }
}

Message AddWepKey(const ndis::WepKey& key, const std::optional<ndis::WepKey>& transmit_key) {
  constexpr uint16_t kAdd = 2;
  Message message = WithAction(Code::kWepKeys, kWepKeysSize, kAdd).Put16(10, KeyNumber(key.index));
  // A key of a length without a type gives a message with the action and key number only; the
  // transmit key is left out too.
  if (WepKeyType(key) == 0) return message;
  PlaceWepKey(message, key);
  // Must come after the new key: the number at byte 10 is then that of the transmit key, which so
  // stays in use.
  if (transmit_key) PlaceWepKey(message, *transmit_key);
  return message;
}

Message RemoveWepKey(uint32_t index) {
  constexpr uint16_t kRemove = 4;
  return WithAction(Code::kWepKeys, kWepKeysSize, kRemove).Put16(10, index);
}

// The material is the 16-byte temporal key and two 8-byte MIC keys, which go to bytes 10, 26 and
// 34 and end at 42, the size that KeyAction() gives the message. With kAuthenticatorKey in the
// index the two MIC keys change places, since the authenticator sends with the one that its peer
// receives with.
Message SetTkipKey(Code code, const ndis::Key& key) {
  os::ByteReader material(key.material);
  const os::Bytes temporal_key = material.Take(kKeyFieldSize);
  os::Bytes first_mic_key = material.Take(kMicKeySize);
  os::Bytes second_mic_key = material.Take(kMicKeySize);
  if (key.index & ndis::kAuthenticatorKey) std::swap(first_mic_key, second_mic_key);
  return KeyAction(code, Action::kSet, temporal_key)
      .PutBytes(26, first_mic_key, kMicKeySize)
      .PutBytes(34, second_mic_key, kMicKeySize);
}

Message KeyAction(Code code, Action action, os::Bytes key) {
  return WithAction(code, 42, action).PutBytes(10, key, kKeyFieldSize);
}

Message ToolCommand(Code code, Action action, os::Bytes request) {
  os::ByteReader arguments(request);
  // Reading this word also moves the reader to byte 4, where the cases that need more arguments go
  // on.
  const uint32_t first_word = arguments.U32();
  switch (code) {
    case Code::kEeprom: {
      // The request: address, length, four spare bytes and the data.
      const auto length = static_cast<uint16_t>(arguments.U32());
      arguments.Skip(sizeof(uint32_t));
      return WithAction(code, kEepromCommandHeader + length, action)
          .Put16(10, first_word)
          .Put16(12, length)
          .PutBytes(kEepromCommandHeader, arguments.TakeRest(), length);
    }
    case Code::kMacRegister:
    case Code::kBasebandRegister:
    case Code::kRfRegister: {
      // An RF register holds one byte and the others four, so the messages are 13 and 16 bytes
      // long. In the request the number is at byte 4 and the value starts at byte 8.
      const size_t width = code == Code::kRfRegister ? sizeof(uint8_t) : sizeof(uint32_t);
      const uint32_t number = arguments.U32();
      return WithAction(code, 12 + width, action).Put16(10, number).PutBytes(12, arguments.TakeRest(), width);
    }
    case Code::kVendor67: return Message(code, 14).Put(8, first_word).Put8(12, 0xFF);
    case Code::kVendor74:
    case Code::kVendor75: return Message(code, 9).Put8(8, arguments.U8());
    case Code::kVendor76: return WithAction(code, 12, action).Put16(10, arguments.U16());
    case Code::kVendor77: return WithAction(code, 16, action).PutBytes(10, arguments.TakeRest(), 6);
    // Takes whatever code is not listed above, so a new tool command needs its own case before
    // this one.
    default: assert(code == Code::kVendor78); return Message(code, 20).PutBytes(8, arguments.TakeRest(), 12);
  }
}

}  // namespace wlan::command
