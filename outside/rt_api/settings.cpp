// The local radio and its security.
#include "outside/rt_api/rt_api.h"
#include "outside/rt_api/stack_link.h"

using rxbt::Ask;
using rxbt::AskValue;

int32_t RTSettings_GetDeviceAddress(uint32_t /*radio*/, RxAddress* address) {
  if (!address) return kRxBadArgument;
  const rxbt::Reply reply = Ask(__func__);
  *address = reply.device.address;
  return reply.result;
}

int32_t RTSettings_GetDeviceName(uint32_t /*radio*/, char* name) {
  if (!name) return kRxBadArgument;
  const rxbt::Reply reply = Ask(__func__);
  os::StoreText({name, kRxNameSize}, os::ToMultibyte(os::FieldText(reply.device.name)));
  return reply.result;
}

int32_t RTSettings_SetDeviceName(uint32_t /*radio*/, const char* name) {
  if (!name || std::string_view(name).size() >= kRxNameSize) return kRxBadArgument;
  return Ask(__func__, {.text = os::FromMultibyte(name)}).result;
}

int32_t RTSettings_GetDiscoverability(uint32_t /*radio*/, uint32_t* word) { return AskValue(__func__, word); }
int32_t RTSettings_SetDiscoverability(uint32_t /*radio*/, uint32_t word) {
  return Ask(__func__, {.values = {word}}).result;
}

int32_t RTSettings_GetDeviceType(uint32_t /*radio*/, int32_t* service_class, int32_t* major_class,
                                 int32_t* minor_class) {
  if (!service_class || !major_class || !minor_class) return kRxBadArgument;
  const rxbt::Reply reply = Ask(__func__);
  *service_class = static_cast<int32_t>(reply.values[0]);
  *major_class = static_cast<int32_t>(reply.values[1]);
  *minor_class = static_cast<int32_t>(reply.values[2]);
  return reply.result;
}

int32_t RTSettings_SetDeviceType(uint32_t /*radio*/, int32_t service_class, int32_t major_class, int32_t minor_class) {
  const rxbt::Values classes{static_cast<uint32_t>(service_class), static_cast<uint32_t>(major_class),
                             static_cast<uint32_t>(minor_class)};
  return Ask(__func__, {.values = classes}).result;
}

int32_t RTSettings_GetRadioWakeup(uint32_t /*radio*/, int32_t* enabled) { return AskValue(__func__, enabled); }
int32_t RTSettings_SetRadioWakeup(uint32_t /*radio*/, int32_t enabled) {
  return Ask(__func__, {.values = {enabled != 0}}).result;
}

int32_t rx_read_inquiry_scan_type(uint32_t /*radio*/, uint8_t* type) { return AskValue(__func__, type); }
int32_t rx_write_inquiry_scan_type(uint32_t /*radio*/, uint8_t type) {
  return Ask(__func__, {.values = {type}}).result;
}
int32_t rx_read_page_scan_type(uint32_t /*radio*/, uint8_t* type) { return AskValue(__func__, type); }
int32_t rx_write_page_scan_type(uint32_t /*radio*/, uint8_t type) { return Ask(__func__, {.values = {type}}).result; }
int32_t rx_read_afh_channel_assessment_mode(uint32_t /*radio*/, uint8_t* mode) { return AskValue(__func__, mode); }
int32_t rx_write_afh_channel_assessment_mode(uint32_t /*radio*/, uint8_t mode) {
  return Ask(__func__, {.values = {mode}}).result;
}

int32_t rx_set_afh_host_channel_classification(uint32_t /*radio*/, const uint8_t* map) {
  if (!map) return kRxBadArgument;
  os::Buffer bytes(map, map + kRxChannelMapSize);
  return Ask(__func__, {.payload = bytes}).result;
}

int32_t rx_get_fixed_pin(char16_t* pin, uint32_t capacity) {
  if (!pin) return kRxBadArgument;
  const rxbt::Reply reply = Ask(__func__);
  if (reply.result != kRxOk) return reply.result;
  return os::StoreText({pin, size_t{capacity} + 1}, os::FieldText(reply.device.name)) ? kRxOk : kRxBadArgument;
}

int32_t rx_set_fixed_pin(const char16_t* pin) { return pin ? Ask(__func__, {.text = pin}).result : kRxBadArgument; }

int32_t rx_secur_get_action_at_connect(uint32_t /*scope*/, uint32_t /*service*/, uint32_t* word, uint32_t mask) {
  return AskValue(__func__, word, {.values = {mask}});
}

int32_t rx_secur_set_action_at_connect(uint32_t /*scope*/, uint32_t /*service*/, uint32_t word, uint32_t mask) {
  return Ask(__func__, {.values = {word, mask}}).result;
}

int32_t rx_secur_bond(uint32_t /*radio*/, const RxAddress* address) {
  return address ? Ask(__func__, {.address = *address}).result : kRxBadArgument;
}

int32_t rx_secur_unbond_all(const RxAddress* address) {
  return address ? Ask(__func__, {.address = *address}).result : kRxBadArgument;
}
