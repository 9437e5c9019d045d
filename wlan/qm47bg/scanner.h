// Scans, which the firmware makes three channels at a time, and the list that they fill.
#pragma once

#include "wlan/qm47bg/bss.h"

namespace wlan {

class Scanner {
 public:
  explicit Scanner(WlanAdapter& adapter) : adapter_(adapter) {}

  // Each gives kFailure when the commands could not be queued. A scan for all starts with an empty list; the others add
  // to it, and end by calling on the association or the roaming that asked for them.
  Status ScanForAll() { return Start(Goal::kList, {}); }
  Status ScanToJoin(const Ssid& ssid) { return Start(Goal::kJoin, ssid); }
  Status ScanToRoam(const Ssid& ssid) { return Start(Goal::kRoam, ssid); }

  // OID_802_11_BSSID_LIST_SCAN: a wish, which is ignored at a bad moment.
  void RequestListScan();

  void TakeReply(const Message& reply, bool last_part);
  void PartFailed(bool last_part);
  // Its commands have been dropped.
  void Abandon() { goal_.reset(); }

  bool in_progress() const { return goal_.has_value(); }
  BssList& list() { return list_; }

 private:
  enum class Goal : uint8_t { kList, kJoin, kRoam };

  Status Start(Goal goal, const Ssid& ssid);
  void ReturnToOperatingChannel();

  WlanAdapter& adapter_;
  BssList list_;
  std::optional<Goal> goal_;
  std::optional<uint32_t> last_list_scan_;  // none before the first
};

}  // namespace wlan
