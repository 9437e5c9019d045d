// Inquiry, the device cache and service search.
#include <fmt/core.h>

#include <algorithm>

#include "sim/bluetooth/functions.h"

namespace sim::bluetooth {
namespace {

using enum Function::Needs;
using enum Object::Kind;

CacheEntry& Cache(Stack& stack, const RxAddress& address) {
  CacheEntry& entry = stack.cache[address];
  entry.record.address = address;
  return entry;
}

int32_t OpenSocket(Call& call) {
  return call.in.values[0] == 1 && call.in.values[1] == 1 ? call.Open({.kind = kSocket}) : kRxBadArgument;
}

int32_t StartInquiry(Call& call) {
  const auto [access_code, duration, most] = call.in.values;
  if (access_code != kRxGeneralInquiry || duration == 0 || most == 0) return kRxBadArgument;
  call.object->inquiry_limit = most;
  return kRxOk;
}

// An answer to an inquiry holds the class but not the name.
int32_t EndInquiry(Call& call) {
  const uint32_t most = std::exchange(call.object->inquiry_limit, 0);
  if (most == 0) return kRxNotAllowed;
  call.stack.inquiry_result.clear();
  for (const Peer& peer : call.stack.surroundings.peers) {
    if (call.stack.inquiry_result.size() == most) break;
    call.stack.inquiry_result.push_back(peer.address);
    Cache(call.stack, peer.address).record.device_class = peer.device_class;
  }
  return kRxOk;
}

int32_t ListDevices(Call& call) {
  call.object->devices.assign(call.stack.inquiry_result.begin(), call.stack.inquiry_result.end());
  return kRxOk;
}

int32_t NextDevice(Call& call) {
  if (call.object->devices.empty()) return kRxNoMore;
  call.out.device = Cache(call.stack, call.object->devices.front()).record;
  call.object->devices.pop_front();
  return kRxOk;
}

int32_t AddDevice(Call& call) {
  Cache(call.stack, call.in.address);
  return kRxOk;
}

int32_t RefreshDevice(Call& call) {
  const uint32_t how = call.in.values[0];
  const auto known = call.stack.cache.find(call.in.address);
  if (known == call.stack.cache.end() && how != kRxCacheIfKnown) return kRxUnknownDevice;
  if (known == call.stack.cache.end() || how == kRxAskAlways ||
      (how == kRxAskIfUnnamed && known->second.record.name[0] == 0)) {
    if (const int32_t result = call.stack.Page(call.in.address)) return result;
    const Peer& peer = *call.stack.surroundings.FindPeer(call.in.address);
    if (peer.name.empty()) return kRxRefused;
    Cache(call.stack, peer.address).record = peer.Record();
  }
  call.out.device = Cache(call.stack, call.in.address).record;
  return kRxOk;
}

int32_t CopyCacheEntry(Call& call) {
  const auto known = call.stack.cache.find(call.in.address);
  if (known == call.stack.cache.end()) return kRxUnknownDevice;
  RxCachedDevice copy{.address = call.in.address};
  for (const uint16_t service : known->second.services) {
    if (copy.service_count < std::size(copy.services)) copy.services[copy.service_count++] = service;
  }
  os::CopyBytes(call.payload, os::BytesOf(copy));
  return kRxOk;
}

int32_t FindChannel(Call& call) {
  if (const int32_t result = call.stack.Page(call.in.address)) return result;
  const Service* service = call.stack.surroundings.FindPeer(call.in.address)->FindService(call.in.values[0]);
  return service ? call.PutOut(service->channel) : kRxNoService;
}

// The serial-port server's codes are positive.
int32_t FindChannelForPort(Call& call) { return -FindChannel(call); }

int32_t OpenSearch(Call& call) {
  if (const int32_t result = call.stack.Page(call.in.address)) return result;
  return call.Open({.kind = kSearchConnection, .peer = call.in.address});
}

int32_t Search(Call& call) {
  const uint32_t wanted = call.in.values[0];
  call.stack.model.Record(fmt::format("search {:04X}", wanted));
  const Peer* peer = call.stack.surroundings.FindPeer(call.object->peer);
  if (!peer) return kRxNotConnected;
  Object iterator{.kind = kIterator};
  for (const Service& service : peer->services) {
    if (wanted == kRxPublicBrowseGroup ? !service.browseable : std::ranges::count(service.classes, wanted) == 0)
      continue;
    iterator.records.push_back(service);
    std::vector<uint16_t>& cached = Cache(call.stack, peer->address).services;
    if (std::ranges::count(cached, service.classes.front()) == 0) cached.push_back(service.classes.front());
  }
  return call.Open(std::move(iterator));
}

int32_t ServiceClass(Call& call) {
  const auto& records = call.object->records;
  const uint32_t index = call.in.values[0];
  if (records.empty() || index >= records.front().classes.size()) return kRxNoMore;
  return call.PutOut(records.front().classes[index]);
}

int32_t NextRecord(Call& call) {
  auto& records = call.object->records;
  if (!records.empty()) records.pop_front();
  return records.empty() ? kRxNoMore : kRxOk;
}

constexpr Function kFunctions[] = {
    {"rx_string_to_btaddr", kNothing, kNone, Allow},
    {"rx_string_to_sockaddr_no_type", kNothing, kNone, Allow},
    {"rx_socket", kRadio, kNone, OpenSocket},
    {"rx_close", kNothing, kSocket, CloseHandle},
    {"rx_start_inquiry", kRadio, kSocket, StartInquiry},
    {"rx_cancel_discovery", kRadio, kSocket, EndInquiry},
    {"rx_get_devices_list", kRadio, kSocket, ListDevices},
    {"rx_get_next_discovery_result", kRadio, kSocket, NextDevice},
    {"rx_add_remote_device", kRadio, kNone, AddDevice},
    {"rx_refresh_remote_device_info", kRadio, kSocket, RefreshDevice},
    {"rx_get_cached_device", kNothing, kNone, CopyCacheEntry},
    {"rx_sdp_find_rfcomm_channel", kRadio, kNone, FindChannel},
    {"rtFindRfcommChannel", kRadio, kNone, FindChannelForPort},
    {"rx_sdp_create_connection_handle", kRadio, kNone, OpenSearch},
    {"rx_sdp_close_handle", kNothing, kSearchConnection, CloseHandle},
    {"rx_sdp_service_search_attribute_request", kRadio, kSearchConnection, Search},
    {"rx_sdp_get_service_class_id", kNothing, kIterator, ServiceClass},
    {"rx_sdp_next", kNothing, kIterator, NextRecord},
    {"rx_sdp_delete_iterator", kNothing, kIterator, CloseHandle},
    {"rx_sdp_is_two_uuid_equal", kNothing, kNone, Allow},
};

}  // namespace

std::span<const Function> DiscoveryFunctions() { return kFunctions; }

}  // namespace sim::bluetooth
