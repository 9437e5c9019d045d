#include "wlan/qm47bg/key_stores.h"

#include <algorithm>

#include "wlan/qm47bg/requests.h"

namespace wlan {
namespace {

constexpr size_t kRememberedNetworks = 16;

}  // namespace

void WepKeyMemory::Remember(const Ssid& ssid, const ndis::WepKey& key) {
  std::erase_if(entries_, [&ssid](const Entry& entry) { return entry.ssid == ssid; });
  if (entries_.size() == kRememberedNetworks) entries_.pop_front();
  entries_.push_back({ssid, key});
}

std::optional<ndis::WepKey> WepKeyMemory::Recall(const Ssid& ssid) const {
  const auto entry = std::ranges::find(entries_, ssid, &Entry::ssid);
  return entry == entries_.end() ? std::nullopt : std::optional(entry->key);
}

void WepKeyMemory::Forget(const Ssid& ssid, uint32_t number) {
  std::erase_if(entries_,
                [&](const Entry& entry) { return entry.ssid == ssid && KeyNumber(entry.key.index) == number; });
}

GroupKeyTable::Entry& GroupKeyTable::EntryFor(const MacAddress& bssid) {
  for (Entry& entry : entries_) {
    if (entry.bssid == bssid || entry.bssid == MacAddress{}) return entry;
  }
  Entry& replaced = entries_[next_to_replace_++ % entries_.size()];
  replaced = {};
  return replaced;
}

void GroupKeyTable::Add(const ndis::Key& key) {
  Entry& entry = EntryFor(key.bssid);
  entry.bssid = key.bssid;
  const auto last = entry.indexes.end() - 1;
  *std::find_if(entry.indexes.begin(), last, [&key](const auto& slot) { return !slot || slot == key.index; }) =
      key.index;
}

bool GroupKeyTable::Remove(const std::optional<MacAddress>& bssid, uint32_t index) {
  for (Entry& entry : entries_) {
    if (bssid && entry.bssid != *bssid) continue;
    const auto slot = std::ranges::find(entry.indexes, std::optional(index));
    if (slot == entry.indexes.end()) continue;
    slot->reset();
    return true;
  }
  return false;
}

}  // namespace wlan
