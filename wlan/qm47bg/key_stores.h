// What the driver remembers of keys that are not in the card at the moment.
#pragma once

#include <deque>
#include <optional>

#include "wlan/qm47bg/basics.h"

namespace wlan {

// The WEP key that each of the last sixteen networks was joined with.
class WepKeyMemory {
 public:
  void Remember(const Ssid& ssid, const ndis::WepKey& key);
  std::optional<ndis::WepKey> Recall(const Ssid& ssid) const;
  // If the network's key has that number.
  void Forget(const Ssid& ssid, uint32_t number);

 private:
  struct Entry {
    Ssid ssid;
    ndis::WepKey key;
  };

  std::deque<Entry> entries_;  // oldest first
};

// Which group keys have been added: four for each of four networks.
class GroupKeyTable {
 public:
  void Add(const ndis::Key& key);
  // Of that network, or else of the first that has one. False when there is no such key.
  bool Remove(const std::optional<MacAddress>& bssid, uint32_t index);

 private:
  struct Entry {
    MacAddress bssid{};
    std::array<std::optional<uint32_t>, 4> indexes;
  };

  Entry& EntryFor(const MacAddress& bssid);

  std::array<Entry, 4> entries_;
  size_t next_to_replace_ = 0;
};

}  // namespace wlan
