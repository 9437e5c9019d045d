// Start and stop, the local radio's settings, and security.
#include <algorithm>

#include "platform/registry/registry.h"
#include "sim/bluetooth/functions.h"

namespace sim::bluetooth {
namespace {

using enum Function::Needs;
using enum Object::Kind;

// The connected flag is what Stack::Release checks to find the last process to leave, and
// listening is what makes Notify queue notices for this one. Calling it again after PowerOff turns
// the radio back on.
int32_t Connect(Call& call) {
  call.client.connected = call.client.listening = true;
  call.stack.powered = true;
  return kRxOk;
}

// Release resets the whole Client, which also ends a NextNotice that this process has waiting. The
// radio stays powered; links drop only if no other client is connected.
int32_t Disconnect(Call& call) {
  call.stack.Release(call.client);
  return kRxOk;
}

// The flag is cleared before the links drop because DropAll waits for processes to handle the
// notices and releases the section meanwhile. Functions that need the radio are then already
// refused.
int32_t PowerOff(Call& call) {
  call.stack.powered = false;
  call.stack.DropAll();
  return kRxOk;
}

// Hands out one notice per call and leaves it at the front of the queue until the next call, which
// shows that the process has dealt with it. With A and B queued, the first call returns A, the
// second removes A and returns B, and the third removes B. Only then is the queue empty, which is
// what Notify waits for.
int32_t NextNotice(Call& call) {
  Client& client = call.client;
  // The flag keeps a notice that was never handed out from being removed, as on the first call.
  if (std::exchange(client.first_notice_out, false)) client.notices.pop_front();
  call.stack.changed.NotifyAll();
  if (!call.stack.changed.Wait([&] { return !client.listening || !client.notices.empty(); }) || !client.listening) {
    // Notify skips clients that do not listen, so clearing this lets a sender stop waiting for
    // this process.
    client.listening = false;
    call.stack.changed.NotifyAll();
    return kRxNotRunning;
  }
  call.out = client.notices.front();
  client.first_notice_out = true;
  return kRxOk;
}

// Takes the setting by reference, so it must be a member of the stack's own settings for Save to
// store it. Save also wakes everything that waits on the stack.
template <typename T>
int32_t Change(const Call& call, T& setting, T value) {
  setting = std::move(value);
  call.stack.Save();
  return kRxOk;
}

template <uint32_t Settings::*kWord>
int32_t GetWord(Call& call) {
  return call.PutOut(call.settings().*kWord);
}

// The member pointer is a template argument, so each setting gets a plain function that fits the
// table. The word is stored as given, with no range check.
template <uint32_t Settings::*kWord>
int32_t SetWord(Call& call) {
  return Change(call, call.settings().*kWord, call.in.values[0]);
}

// The text travels in the device name field of the answer, whichever setting it comes from.
template <std::string Settings::*kText>
int32_t GetText(Call& call) {
  os::StoreText(call.out.device.name, os::ToWide(call.settings().*kText));
  return kRxOk;
}

// The limit applies to the text as received, before its conversion to UTF-8, so the stored string
// can have more bytes than kLongest.
template <std::string Settings::*kText, size_t kLongest>
int32_t SetText(Call& call) {
  return call.text().size() > kLongest ? kRxBadArgument : Change(call, call.settings().*kText, os::ToUtf8(call.text()));
}

int32_t GetAddress(Call& call) {
  call.out.device.address = call.settings().address;
  return kRxOk;
}

int32_t GetDeviceType(Call& call) {
  call.out.values = call.settings().device_type;
  return kRxOk;
}

// The three limits are the widths of the fields: 11, 5 and 6 bits. A major of 31 passes and 32 is
// refused, and a refusal leaves all three values unchanged.
int32_t SetDeviceType(Call& call) {
  const auto [service, major, minor] = call.in.values;
  if (service > 0x7FF || major > 0x1F || minor > 0x3F) return kRxBadArgument;
  return Change(call, call.settings().device_type, call.in.values);
}

int32_t SetChannelMap(Call& call) {
  constexpr uint8_t kChannel79 = 0x80;
  // The size is compared first, so back() is not reached with an empty payload. Bluetooth's
  // channels run from 0 to 78, so the bit for channel 79 must be clear.
  if (call.payload.size() != kRxChannelMapSize || (call.payload.back() & kChannel79)) return kRxBadArgument;
  call.stack.model.Record("channel map " + os::ToHex(call.payload));
  // The registry value holds the bytes in reverse: a payload that starts with FF and ends with 7F
  // is stored starting with 7F and ending with FF.
  const os::Buffer highest_first(call.payload.rbegin(), call.payload.rend());
  return os::WriteValue(os::CurrentUser(u"Software\\RXBT\\HCI_SUPPORT_1_2"), u"HCI_AFH_HOST_CHANNEL_CLASSIFICATION",
                        os::RegistryValue::Binary(highest_first))
             ? kRxOk
             : kRxFileError;
}

int32_t GetSecurity(Call& call) { return call.PutOut(call.settings().security & call.in.values[0]); }

// Only the bits in the mask change. With security 0101, value 0010 and mask 0011, the kept part is
// 0100 and the result 0110.
int32_t SetSecurity(Call& call) {
  const uint32_t mask = call.in.values[1];
  return Change(call, call.settings().security, (call.settings().security & ~mask) | (call.in.values[0] & mask));
}

int32_t Bond(Call& call) {
  // Success from Page means that the peer exists, and the section stays held from its last check
  // on, so the pointer below is not null.
  if (const int32_t result = call.stack.Page(call.in.address)) return result;
  return call.stack.Pair(*call.stack.surroundings.FindPeer(call.in.address));
}

// Removes the bond of the one address given. Without such a bond nothing is saved.
int32_t Unbond(Call& call) {
  if (call.settings().bonds.erase(call.in.address) == 0) return kRxUnknownDevice;
  call.stack.Save();
  return kRxOk;
}

// Each row gives the name to match, whether the radio must run, the kind of handle required and
// the function. ClientSession::Serve checks these needs before the call, so the functions above
// don't repeat them. Rows with kNothing also work while the radio is off.
constexpr Function kFunctions[] = {
    {"rx_sdk_init", kNothing, kNone, Connect},
    {"rx_sdk_deinit", kNothing, kNone, Disconnect},
    {"rx_switch_bt_power_off", kNothing, kNone, PowerOff},
    {"rx_register_stack_event", kNothing, kNone, Allow},
    {rxbt::kNextNotice, kNothing, kNone, NextNotice},
    {"RTSettings_GetDeviceAddress", kNothing, kNone, GetAddress},
    {"RTSettings_GetDeviceName", kNothing, kNone, GetText<&Settings::name>},
    {"RTSettings_SetDeviceName", kNothing, kNone, SetText<&Settings::name, kRxNameSize - 1>},
    {"RTSettings_GetDiscoverability", kNothing, kNone, GetWord<&Settings::discoverability>},
    {"RTSettings_SetDiscoverability", kNothing, kNone, SetWord<&Settings::discoverability>},
    {"RTSettings_GetDeviceType", kNothing, kNone, GetDeviceType},
    {"RTSettings_SetDeviceType", kNothing, kNone, SetDeviceType},
    {"RTSettings_GetRadioWakeup", kNothing, kNone, GetWord<&Settings::wakeup>},
    {"RTSettings_SetRadioWakeup", kNothing, kNone, SetWord<&Settings::wakeup>},
    {"rx_read_inquiry_scan_type", kRadio, kNone, GetWord<&Settings::inquiry_scan>},
    {"rx_write_inquiry_scan_type", kRadio, kNone, SetWord<&Settings::inquiry_scan>},
    {"rx_read_page_scan_type", kRadio, kNone, GetWord<&Settings::page_scan>},
    {"rx_write_page_scan_type", kRadio, kNone, SetWord<&Settings::page_scan>},
    {"rx_read_afh_channel_assessment_mode", kRadio, kNone, GetWord<&Settings::channel_assessment>},
    {"rx_write_afh_channel_assessment_mode", kRadio, kNone, SetWord<&Settings::channel_assessment>},
    {"rx_set_afh_host_channel_classification", kRadio, kNone, SetChannelMap},
    {"rx_get_fixed_pin", kNothing, kNone, GetText<&Settings::pin>},
    {"rx_set_fixed_pin", kNothing, kNone, SetText<&Settings::pin, kRxLongestPin>},
    {"rx_secur_get_action_at_connect", kNothing, kNone, GetSecurity},
    {"rx_secur_set_action_at_connect", kNothing, kNone, SetSecurity},
    {"rx_secur_bond", kRadio, kNone, Bond},
    {"rx_secur_unbond_all", kNothing, kNone, Unbond},
};

}  // namespace

std::span<const Function> RadioFunctions() { return kFunctions; }

}  // namespace sim::bluetooth
