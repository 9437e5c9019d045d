/*
 * Keeps the peers and the radio's settings as one JSON text in the model's store. Remember writes
 * the whole state and Recall reads it back, or gives the defaults if nothing is stored.
 */
#include "sim/bluetooth/surroundings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/text.h"

namespace sim::bluetooth {

// The member names become the JSON keys, and reading throws if one is absent, so a new or renamed
// member makes older stored text unreadable. Types used inside others come first.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Service, classes, channel, browseable)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Peer, address, name, device_class, services, pin, manner)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, address, name, discoverability, device_type, security, wakeup,
                                   inquiry_scan, page_scan, channel_assessment, pan_enabled, pin, bonds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Surroundings, peers, settings)

namespace {
constexpr std::string_view kKey = "state";
}

const Service* Peer::FindService(uint32_t service_class) const {
  const auto found = std::ranges::find_if(
      services, [&](const Service& service) { return std::ranges::count(service.classes, service_class) != 0; });
  return found == services.end() ? nullptr : &*found;
}

RxRemoteDevice Peer::Record() const {
  RxRemoteDevice record{.address = address, .device_class = device_class};
  os::StoreText(record.name, os::ToWide(name));
  return record;
}

Surroundings Surroundings::Recall(const board::Model& model) {
  const auto text = model.Recall(kKey);
  return text ? nlohmann::json::parse(*text).get<Surroundings>() : Surroundings();
}

void Surroundings::Remember(const board::Model& model) const {
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw.
  model.Remember(kKey, nlohmann::json(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The pointer leads into the vector and is good only until the peers change, so look it up again
// after a wait.
Peer* Surroundings::FindPeer(const RxAddress& address) {
  const auto found = std::ranges::find(peers, address, &Peer::address);
  return found == peers.end() ? nullptr : &*found;
}

std::string AddressText(const RxAddress& address) { return os::ToHex(address, ":"); }

}  // namespace sim::bluetooth
