// Virtual ports, PAN, the audio gateway and OBEX.
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "sim/bluetooth/functions.h"
#include "sim/bluetooth/radio_port.h"

namespace sim::bluetooth {
namespace {

using enum Function::Needs;
using enum Object::Kind;

struct PortKind {
  std::u16string_view service_name;
  uint32_t kind;
  uint32_t flags;

  bool operator==(const PortKind&) const = default;
};

constexpr PortKind kPortKinds[] = {
    {kSerialServiceName, 6, 0x21}, {u"BluetoothDUN", 1, 0x81}, {u"BluetoothLAN", 2, 0x101}};

int32_t BindPort(Call& call) {
  const auto [kind, flags, channel] = call.in.values;
  if (std::ranges::count(kPortKinds, PortKind{call.text(), kind, flags}) == 0) return kRxBadArgument;
  const Binding binding{call.in.address, channel};
  return call.stack.virtual_ports.insert_or_assign(std::u16string(call.text()), binding).second ? kRxOk : kRxPortExists;
}

int32_t UnbindPort(Call& call) {
  return call.stack.virtual_ports.erase(std::u16string(call.text())) != 0 ? kRxOk : kRxPortNotFound;
}

int32_t DropPortLink(Call& call) {
  if (call.text() != kSerialServiceName && call.text() != kSharedServiceName) return kRxPortNotFound;
  call.stack.Drop(call.text() == kSerialServiceName ? Profile::kSerial : Profile::kSharedSerial);
  return kRxOk;
}

int32_t IsPanEnabled(Call& call) { return static_cast<int32_t>(call.settings().pan_enabled); }

template <bool kOn>
int32_t SwitchPan(Call& call) {
  call.settings().pan_enabled = kOn;
  call.stack.Save();
  if (!kOn) call.stack.Drop(Profile::kPan);
  return kRxOk;
}

int32_t ConnectPan(Call& call) {
  if (!call.settings().pan_enabled) return kRxNotAllowed;
  if (call.in.values[0] != kRxAccessPointClass) return kRxBadArgument;
  return call.stack.Connect(Profile::kPan, call.in.address, kRxAccessPointClass, std::nullopt, os::kForever);
}

template <Profile kProfile>
int32_t DropLink(Call& call) {
  return call.stack.Drop(kProfile) ? kRxOk : kRxNotConnected;
}

int32_t NewHeadset(Call& call) { return call.Open({.kind = kHeadset}); }

int32_t DeleteHeadset(Call& call) {
  call.stack.Drop(Profile::kHeadset);
  call.stack.gateway = {};
  return call.Close();
}

int32_t ConnectHeadset(Call& call) {
  call.stack.gateway.sound = call.in.values[1];
  return call.stack.Connect(Profile::kHeadset, call.in.address, kRxHeadsetClass, call.in.values[0], kPageTimeout);
}

template <bool kOn>
int32_t SwitchHeadsetServer(Call& call) {
  return std::exchange(call.stack.gateway.server_running, kOn) == kOn ? kRxNotAllowed : kRxOk;
}

template <uint32_t Gateway::*kWord>
int32_t GetGatewayWord(Call& call) {
  if (call.stack.link(Profile::kHeadset).state != Link::kUp) return kRxNotConnected;
  return call.PutOut(call.stack.gateway.*kWord);
}

template <uint32_t Gateway::*kWord, uint32_t kHighest>
int32_t SetGatewayWord(Call& call) {
  if (call.stack.link(Profile::kHeadset).state != Link::kUp) return kRxNotConnected;
  if (call.in.values[0] > kHighest) return kRxBadArgument;
  call.stack.gateway.*kWord = call.in.values[0];
  return kRxOk;
}

template <bool kOn>
int32_t SwitchObex(Call& call) {
  return std::exchange(call.client.obex_started, kOn) == kOn ? kRxNotAllowed : kRxOk;
}

int32_t RegisterObexService(Call& call) {
  if (call.in.values[0] != kRxRfcommAddress || call.in.values[1] == 0) return kRxBadArgument;
  return call.client.obex_started ? call.Open({.kind = kObexService}) : kRxNotAllowed;
}

template <bool kOn>
int32_t OfferObjectPush(Call& call) {
  call.stack.object_push_offered = kOn;
  if (!kOn) call.stack.Drop(Profile::kObexServer);
  return kRxOk;
}

int32_t ReadIncoming(Call& call) {
  const os::Bytes object = call.stack.incoming_object;
  if (call.in.values[0] + call.payload.size() > object.size()) return kRxBadArgument;
  os::CopyBytes(call.payload, object.subspan(call.in.values[0]));
  return kRxOk;
}

int32_t AnswerIncoming(Call& call) {
  call.stack.incoming_stored = call.in.values[0] != 0;
  return kRxOk;
}

int32_t ConnectObex(Call& call) {
  if (!call.client.obex_started) return kRxNotAllowed;
  const int32_t result =
      call.stack.Connect(Profile::kObexClient, call.in.address, kRxObjectPushClass, call.in.values[0], kPageTimeout);
  return result == kRxOk ? call.Open({.kind = kObexConnection, .peer = call.in.address}) : result;
}

int32_t DisconnectObex(Call& call) {
  call.stack.Drop(Profile::kObexClient);
  return call.Close();
}

int32_t BeginObject(Call& call) {
  if (call.text().empty() || call.text().find(u'/') != std::u16string_view::npos) return kRxBadArgument;
  call.object->object_name = os::ToUtf8(call.text());
  call.object->object.clear();
  call.stack.model.Record(fmt::format("object {} of type {}", call.object->object_name, call.in.values[0]));
  return kRxOk;
}

int32_t ContinueObject(Call& call) {
  if (call.stack.link(Profile::kObexClient).state != Link::kUp) return kRxNotConnected;
  call.object->object.insert(call.object->object.end(), call.payload.begin(), call.payload.end());
  return kRxOk;
}

int32_t EndObject(Call& call) {
  if (call.stack.link(Profile::kObexClient).state != Link::kUp) return kRxNotConnected;
  const auto folder = std::filesystem::path(call.stack.model.HostFolder()) / AddressText(call.object->peer);
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  std::ofstream file(folder / call.object->object_name, std::ios::binary);
  return (file << os::AsText(call.object->object)).flush() ? kRxOk : kRxRefused;
}

constexpr Function kFunctions[] = {
    {"RT_AddVirtualPort", kNothing, kNone, BindPort},
    {"RT_ClearLastConnect", kNothing, kNone, UnbindPort},
    {"RT_DropBtConnection", kNothing, kNone, DropPortLink},
    {"rx_spp_get_port_device_name", kNothing, kNone, Allow},

    {"rx_is_pan_enabled", kNothing, kNone, IsPanEnabled},
    {"rx_pan_enable", kRadio, kNone, SwitchPan<true>},
    {"rx_pan_disable", kRadio, kNone, SwitchPan<false>},
    {"rx_pan_connect", kRadio, kNone, ConnectPan},
    {"rx_pan_disconnect", kNothing, kNone, DropLink<Profile::kPan>},

    {"rx_hs_new", kNothing, kNone, NewHeadset},
    {"rx_hs_delete", kNothing, kHeadset, DeleteHeadset},
    {"rx_hs_set_callback", kNothing, kHeadset, Allow},
    {"rx_hs_connect", kRadio, kHeadset, ConnectHeadset},
    {"rx_hs_disconnect", kNothing, kHeadset, DropLink<Profile::kHeadset>},
    {"rx_hs_start_server", kRadio, kHeadset, SwitchHeadsetServer<true>},
    {"rx_hs_stop_server", kNothing, kHeadset, SwitchHeadsetServer<false>},
    {"rx_hs_get_speaker_gain", kRadio, kHeadset, GetGatewayWord<&Gateway::speaker_gain>},
    {"rx_hs_set_speaker_gain", kRadio, kHeadset, SetGatewayWord<&Gateway::speaker_gain, kRxHighestGain>},
    {"rx_hs_get_microphone_gain", kRadio, kHeadset, GetGatewayWord<&Gateway::microphone_gain>},
    {"rx_hs_set_microphone_gain", kRadio, kHeadset, SetGatewayWord<&Gateway::microphone_gain, kRxHighestGain>},
    {"rx_get_sound_state", kRadio, kNone, GetGatewayWord<&Gateway::sound>},
    {"rx_sound_switch", kRadio, kNone, SetGatewayWord<&Gateway::sound, 1>},

    {"rx_obex_initialize", kNothing, kNone, SwitchObex<true>},
    {"rx_obex_deinitialize", kNothing, kNone, SwitchObex<false>},
    {"rx_obex_register_service", kNothing, kNone, RegisterObexService},
    {"rx_obex_deregister_service", kNothing, kObexService, CloseHandle},
    {"rx_obex_service_set_user_data", kNothing, kObexService, Allow},
    {"rx_obex_opp_default_add_sdp", kNothing, kNone, OfferObjectPush<true>},
    {"rx_obex_opp_default_del_sdp", kNothing, kNone, OfferObjectPush<false>},
    {"rx_obex_opp_default_service", kRadio, kNone, Allow},
    {rxbt::kReadObject, kRadio, kNone, ReadIncoming},
    {rxbt::kAnswerObject, kNothing, kNone, AnswerIncoming},
    {"rx_obex_connect", kRadio, kNone, ConnectObex},
    {"rx_obex_disconnect", kNothing, kObexConnection, DisconnectObex},
    {"rx_obex_opp_object_push", kRadio, kObexConnection, BeginObject},
    {rxbt::kWriteObject, kRadio, kObexConnection, ContinueObject},
    {rxbt::kEndObject, kRadio, kObexConnection, EndObject},
};

}  // namespace

std::span<const Function> LinkFunctions() { return kFunctions; }

}  // namespace sim::bluetooth
