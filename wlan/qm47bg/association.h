// Joining a network: choosing an access point and associating, or joining or starting an ad hoc network.
#pragma once

#include "wlan/qm47bg/bss.h"
#include "wlan/qm47bg/requests.h"

namespace wlan {

class Association {
 public:
  explicit Association(WlanAdapter& adapter) : adapter_(adapter) {}

  // OID_802_11_SSID. It succeeds even when no access point is joined: callers watch the media state.
  Status SetSsid(ndis::Request& request);
  // OID_802_11_INFRASTRUCTURE_MODE.
  Status SetMode(ndis::InfrastructureMode mode);

  void ContinueAfterScan();
  // The second half of a roaming move. False when the association could not begin.
  bool MoveTo(const Bss& candidate);

  // `ticket` is that of the command which is answered.
  void TakeResult(const Message& reply, Ticket& ticket);
  void TakeAdHocResult(const Message& reply, Ticket& ticket);
  void CommandFailed();
  // The scan or the command that it waits for will not come.
  void Abandon();

  // A resumed card may be refused once by an access point that still remembers it.
  void AllowOneRetry() { may_retry_ = true; }
  bool in_progress() const { return chosen_.has_value(); }

 private:
  // These return false, and leave the ticket alone, when there is no network to join.
  bool Associate(const Ssid& ssid, Ticket& ticket);
  bool Associate(const Bss& bss, Ticket& ticket);

  void TryNextNetwork(Ticket& ticket);
  // In try-next mode, the first entry from `from` on that is of the adapter's mode and kind.
  std::optional<size_t> NextToTry(size_t from) const;
  void JoinAdHoc(const Ssid& ssid, Ticket ticket);
  void StartAdHoc(const Ssid& ssid, Ticket ticket);

  void Prepare(const Bss& bss);
  void Send(Message message, Ticket ticket);
  void Succeed(const Bss& bss);
  void Fail();
  void WithdrawOwnNetwork();

  WlanAdapter& adapter_;
  Ssid desired_;
  Ticket awaiting_scan_;
  std::optional<Bss> chosen_;       // from the command to its result
  std::optional<size_t> try_next_;  // without an SSID, the list's entry that has its turn
  bool may_retry_ = false;
};

}  // namespace wlan
