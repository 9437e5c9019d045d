// Serial ports, PAN and the headset.
#include <algorithm>

#include "outside/rt_api/rt_api.h"
#include "outside/rt_api/stack_link.h"

using rxbt::Ask;
using rxbt::AskValue;

namespace {

struct PortRow {
  RxServiceId service;
  std::u16string_view name;
  int32_t type;
};

// The serial-port server's identifier of a service is the index of its row.
constexpr std::array kPorts{
    PortRow{kRxSerialService, u"COM6", 6},       PortRow{kRxDialUpService, u"BTP1", 1},
    PortRow{kRxLanService, u"BTP2", 2},          PortRow{kRxHeadsetService, u"HSAG", 3},
    PortRow{kRxSerialServerService, u"COM7", 7},
};

}  // namespace

int32_t rtFindRfcommChannel(uint32_t* channel, uint16_t service_class, const RxAddress* address) {
  return address ? AskValue(__func__, channel, {.values = {service_class}, .address = *address}) : kRxBadArgument;
}

int32_t RT_AddVirtualPort(const RxVirtualPort* port) {
  if (!port) return kRxBadArgument;
  const rxbt::Values values{port->kind, port->flags, port->channel};
  return Ask(__func__, {.values = values, .address = port->address, .text = os::FieldText(port->service_name)}).result;
}

int32_t RT_ClearLastConnect(const char16_t* service_name) {
  return service_name ? Ask(__func__, {.text = service_name}).result : kRxBadArgument;
}

int32_t RT_DropBtConnection(const char16_t* service_name, uint32_t /*flags*/) {
  return service_name ? Ask(__func__, {.text = service_name}).result : kRxBadArgument;
}

int32_t rx_service_id_to_relegacy(uint32_t service) {
  const auto row = std::ranges::find(kPorts, service, &PortRow::service);
  return row == kPorts.end() ? -1 : static_cast<int32_t>(row - kPorts.begin());
}

int32_t rx_spp_get_port_device_name(char16_t* name, int32_t port_service, uint32_t index) {
  const auto row = static_cast<size_t>(port_service);
  if (!name || row >= kPorts.size() || index != 0) return kRxBadArgument;
  os::StoreText({name, kRxPortNameSize}, kPorts[row].name);
  return Ask(__func__).result;
}

int32_t rx_spp_get_port_type_by_device_name(const char16_t* name) {
  const auto row = name ? std::ranges::find(kPorts, name, &PortRow::name) : kPorts.end();
  return row == kPorts.end() ? -1 : row->type;
}

int32_t rx_is_pan_enabled() { return Ask(__func__).result; }
int32_t rx_pan_enable() { return Ask(__func__).result; }
int32_t rx_pan_disable() { return Ask(__func__).result; }
int32_t rx_pan_disconnect() { return Ask(__func__).result; }

int32_t rx_pan_connect(const RxSocketAddress* address) {
  if (!address || address->kind != kRxPanAddress) return kRxBadArgument;
  return Ask(__func__, {.values = {address->target}, .address = address->address}).result;
}

int32_t rx_hs_new() {
  int32_t headset = 0;
  AskValue(__func__, &headset);
  return headset;
}

int32_t rx_hs_connect(int32_t headset, const RxSocketAddress* address, uint32_t /*as_gateway*/, uint32_t with_sound) {
  if (!address || address->kind != kRxRfcommAddress) return kRxBadArgument;
  return Ask(__func__, {.handle = headset, .values = {address->target, with_sound}, .address = address->address})
      .result;
}

int32_t rx_hs_disconnect(int32_t headset) { return Ask(__func__, {.handle = headset}).result; }

int32_t rx_hs_start_server(int32_t headset, uint32_t /*as_gateway*/, const char16_t* service_name, uint32_t channel) {
  if (!service_name) return kRxBadArgument;
  return Ask(__func__, {.handle = headset, .values = {channel}, .text = service_name}).result;
}

int32_t rx_hs_stop_server(int32_t headset) { return Ask(__func__, {.handle = headset}).result; }

int32_t rx_hs_get_speaker_gain(int32_t headset, uint32_t* gain) {
  return AskValue(__func__, gain, {.handle = headset});
}
int32_t rx_hs_set_speaker_gain(int32_t headset, uint32_t gain) {
  return Ask(__func__, {.handle = headset, .values = {gain}}).result;
}

int32_t rx_hs_get_microphone_gain(int32_t headset, uint32_t* gain) {
  return AskValue(__func__, gain, {.handle = headset});
}
int32_t rx_hs_set_microphone_gain(int32_t headset, uint32_t gain) {
  return Ask(__func__, {.handle = headset, .values = {gain}}).result;
}

int32_t rx_get_sound_state(uint32_t /*radio*/, uint32_t* state) { return AskValue(__func__, state); }
int32_t rx_sound_switch(uint32_t /*radio*/, uint32_t state, uint16_t service_class) {
  return service_class == kRxHeadsetClass ? Ask(__func__, {.values = {state}}).result : kRxBadArgument;
}
