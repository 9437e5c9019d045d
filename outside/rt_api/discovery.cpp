// Addresses, inquiry and service search.
#include <cstring>

#include "outside/rt_api/rt_api.h"
#include "outside/rt_api/stack_link.h"

using rxbt::Ask;
using rxbt::AskValue;

namespace {

int32_t Convert(std::string_view function, const char16_t* text, RxAddress& address) {
  const auto parsed = text ? rxbt::ParseAddress(os::ToUtf8(text)) : std::nullopt;
  if (!parsed) return kRxBadArgument;
  address = *parsed;
  return Ask(function).result;
}

int32_t AskDevice(std::string_view function, RxRemoteDevice* device, const rxbt::Arguments& arguments) {
  if (!device) return kRxBadArgument;
  const rxbt::Reply reply = Ask(function, arguments);
  if (reply.result == kRxOk) *device = reply.device;
  return reply.result;
}

}  // namespace

int32_t rx_string_to_btaddr(const char16_t* text, RxAddress* address, uint32_t /*flags*/) {
  return address ? Convert(__func__, text, *address) : kRxBadArgument;
}

int32_t rx_string_to_sockaddr_no_type(RxSocketAddress* address, const char16_t* text, uint32_t kind) {
  if (!address) return kRxBadArgument;
  *address = {.kind = kind};
  return Convert(__func__, text, address->address);
}

int32_t rx_socket(uint32_t family, uint32_t type) {
  int32_t socket = 0;
  const int32_t result = AskValue(__func__, &socket, {.values = {family, type}});
  return result == kRxOk ? socket : result;
}

int32_t rx_close(int32_t socket) { return Ask(__func__, {.handle = socket}).result; }

int32_t rx_start_inquiry(int32_t socket, uint32_t access_code, uint32_t duration_ms, uint32_t most,
                         uint32_t /*flags*/) {
  return Ask(__func__, {.handle = socket, .values = {access_code, duration_ms, most}}).result;
}

int32_t rx_cancel_discovery(int32_t socket) { return Ask(__func__, {.handle = socket}).result; }
int32_t rx_get_devices_list(int32_t socket) { return Ask(__func__, {.handle = socket}).result; }

int32_t rx_get_next_discovery_result(int32_t socket, RxRemoteDevice* device) {
  return AskDevice(__func__, device, {.handle = socket});
}

int32_t rx_add_remote_device(const RxAddress* address) {
  return address ? Ask(__func__, {.address = *address}).result : kRxBadArgument;
}

int32_t rx_refresh_remote_device_info(int32_t socket, const RxAddress* address, uint32_t how, RxRemoteDevice* device) {
  if (!address) return kRxBadArgument;
  return AskDevice(__func__, device, {.handle = socket, .values = {how}, .address = *address});
}

int32_t rx_get_cached_device(const RxAddress* address, RxCachedDevice* device) {
  if (!address || !device) return kRxBadArgument;
  return Ask(__func__, {.address = *address, .payload = os::MutableBytesOf(*device)}).result;
}

int32_t rx_sdp_find_rfcomm_channel(const RxSocketAddress* address, uint32_t* channel, uint16_t service_class) {
  if (!address || address->kind != kRxLookUpAddress) return kRxBadArgument;
  return AskValue(__func__, channel, {.values = {service_class}, .address = address->address});
}

int32_t rx_sdp_create_connection_handle(int32_t* handle, const RxSocketAddress* address) {
  return address ? AskValue(__func__, handle, {.address = address->address}) : kRxBadArgument;
}

int32_t rx_sdp_close_handle(int32_t handle) { return Ask(__func__, {.handle = handle}).result; }

int32_t rx_sdp_service_search_attribute_request(int32_t handle, int32_t* iterator, const RxUuid* uuids,
                                                uint32_t uuid_count, const uint32_t* attributes,
                                                uint32_t attribute_count) {
  if (!uuids || uuid_count != 1 || uuids->kind != kRxShortUuid) return kRxBadArgument;
  if (!attributes || attribute_count != 1 || *attributes != kRxServiceClassesAttribute) return kRxBadArgument;
  return AskValue(__func__, iterator, {.handle = handle, .values = {uuids->value}});
}

int32_t rx_sdp_get_service_class_id(int32_t iterator, RxUuid* uuid, uint32_t index) {
  if (!uuid) return kRxBadArgument;
  *uuid = {.kind = kRxShortUuid};
  return AskValue(__func__, &uuid->value, {.handle = iterator, .values = {index}});
}

int32_t rx_sdp_next(int32_t iterator) { return Ask(__func__, {.handle = iterator}).result; }
int32_t rx_sdp_delete_iterator(int32_t iterator) { return Ask(__func__, {.handle = iterator}).result; }

int32_t rx_sdp_is_two_uuid_equal(const RxUuid* first, const RxUuid* second) {
  if (!first || !second) return kRxBadArgument;
  if (const int32_t result = Ask(__func__).result) return result;
  return std::memcmp(first, second, sizeof(RxUuid)) == 0;
}
