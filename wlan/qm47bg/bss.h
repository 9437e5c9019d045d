// Access points and ad hoc networks, as scans describe them, and the list of those that are known.
#pragma once

#include <optional>
#include <vector>

#include "wlan/qm47bg/message.h"

namespace wlan {

enum class BssType : uint8_t { kInfrastructure = 1, kAdHoc = 2, kAny = 3 };

inline constexpr uint16_t kEssCapability = 1 << 0;
inline constexpr uint16_t kAdHocCapability = 1 << 1;
inline constexpr uint16_t kPrivacyCapability = 1 << 4;
inline constexpr uint16_t kQosCapability = 1 << 9;

enum class ElementId : uint8_t {
  kSsid = 0,
  kSupportedRates = 1,
  kHopping = 2,
  kDirectSequence = 3,
  kContentionFree = 4,
  kTrafficMap = 5,
  kAdHoc = 6,
  kExtendedRates = 50,
  kVendor = 221,
};

// An information element: its id, its length and its body.
struct Element {
  ElementId id;
  os::Bytes body;
  os::Bytes whole;

  bool IsWpa() const;
  bool HoldsRates() const { return id == ElementId::kSupportedRates || id == ElementId::kExtendedRates; }
};

// What protects a network's frames. Privacy alone does not tell WEP from WPA; the WPA element does.
enum class SecurityKind : uint8_t { kOpen, kWep, kWpa };

struct Bss {
  ndis::BssRecord record{};
  os::Buffer beacon;  // timestamp, interval, capability and elements: record.ie_length bytes
  bool directed_only = false;

  uint16_t capability() const;
  SecurityKind kind() const;
  // Up to the first that is cut short.
  std::vector<Element> Elements() const;
  std::optional<Element> Find(ElementId id) const;
  uint8_t Channel() const;
};

// For one of the fourteen frequencies in kHz.
std::optional<uint8_t> ChannelOfKilohertz(uint32_t frequency);
// In either unit; 0 when it is below the band.
uint8_t ChannelOfFrequency(uint32_t frequency);

// An ad hoc network that this adapter is about to start, of its kind. Its BSSID is for the firmware to choose.
Bss OwnNetwork(const Ssid& ssid, uint8_t channel, uint16_t atim_window, SecurityKind kind, os::Bytes rates);

// How many networks a scan reply claims to describe, and those of them that could be joined by name.
size_t CountInScanReply(const Message& reply);
std::vector<Bss> ParseScanReply(const Message& reply, int32_t antenna_correction);

class BssList {
 public:
  static constexpr size_t kCapacity = 32;

  // A reply that might not fit is dropped whole.
  void Merge(const Message& scan_reply, int32_t antenna_correction, bool directed);
  // False when the list is full.
  bool Append(const Bss& bss);
  void Clear() { entries_.clear(); }

  // The answer to OID_802_11_BSSID_LIST.
  os::Buffer Report() const;

  std::vector<Bss>& entries() { return entries_; }
  const std::vector<Bss>& entries() const { return entries_; }

 private:
  std::vector<Bss> entries_;
};

}  // namespace wlan
