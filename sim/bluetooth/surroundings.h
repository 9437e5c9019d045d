// What outlives a reset: the devices in range, and the radio's own memory.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "outside/rt_api/rt_types.h"
#include "platform/devices/board.h"

namespace sim::bluetooth {

struct Service {
  std::vector<uint16_t> classes;
  uint32_t channel = 0;
  bool browseable = true;
};

enum class Manner : uint8_t { kAnswers, kRefuses, kHangs };

struct Peer {
  RxAddress address = {};
  std::string name;  // empty: it cannot be read
  std::array<uint8_t, 3> device_class = {};
  std::vector<Service> services;
  std::string pin;  // empty: it pairs with anyone
  Manner manner = Manner::kAnswers;

  const Service* FindService(uint32_t service_class) const;
  RxRemoteDevice Record() const;
};

struct Settings {
  RxAddress address = {0x02, 0x56, 0x41, 0x00, 0x00, 0x47};
  std::string name = "Harrier";
  uint32_t discoverability = 5;
  std::array<uint32_t, 3> device_type = {0, 1, 4};  // service, major, minor: a handheld computer
  uint32_t security = 0;
  uint32_t wakeup = 0;
  uint32_t inquiry_scan = 0;
  uint32_t page_scan = 0;
  uint32_t channel_assessment = 0;
  uint32_t pan_enabled = 1;
  std::string pin;
  std::set<RxAddress> bonds;
};

struct Surroundings {
  std::vector<Peer> peers;
  Settings settings;

  static Surroundings Recall(const board::Model& model);
  void Remember(const board::Model& model) const;

  Peer* FindPeer(const RxAddress& address);
};

std::string AddressText(const RxAddress& address);

}  // namespace sim::bluetooth
