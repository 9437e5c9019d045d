// Whether the adapter is part of a network, of which, and the ways in which that ends.
#pragma once

#include "wlan/qm47bg/bss.h"

namespace wlan {

class Link {
 public:
  static constexpr uint32_t kIdleSpeed = 10'000;  // in 100 bit/s

  // The flags with which NDIS is told.
  enum class MicFailure : uint32_t { kPairwise = 6, kGroup = 14 };

  explicit Link(WlanAdapter& adapter);

  bool connected() const { return connected_; }
  bool infrastructure() const { return mode != ndis::InfrastructureMode::kAdHoc; }

  // The firmware has joined `network`. Telling NDIS is up to the caller.
  void Establish(const Bss& network);
  // A scan has described the networks afresh.
  void Refresh();

  // The command that leaves the network joined last, even if Disconnect has been called since.
  Message LeaveCommand() const;
  // Forgets the network and tells NDIS. The firmware is not told.
  void Disconnect();
  // Both of these, if connected.
  void Leave();
  // The firmware reports that the network is gone.
  void Lose();

  // Disconnected, without a word to anyone.
  void GoDown();
  void GoDownAndReportSoon();
  // If the adapter is still disconnected after that time, NDIS is told.
  void ReportDisconnectAfter(os::Duration delay) { report_timer_.Start(delay); }
  void StopTimer() { report_timer_.Stop(); }

  void ReportMicFailure(MicFailure failure);

  ndis::InfrastructureMode mode = ndis::InfrastructureMode::kInfrastructure;
  Bss current;  // zeroed while there is none
  size_t list_index = 0;
  ndis::Configuration configuration{};  // its length is 0 until one is set or a network is joined
  uint32_t band = 1;
  uint32_t channel = 1;
  uint32_t speed = kIdleSpeed;
  int32_t last_level = -90;

 private:
  void ReportDisconnect();

  WlanAdapter& adapter_;
  ndis::Timer report_timer_;
  bool connected_ = false;
  MacAddress joined_last_{};
  std::optional<uint32_t> last_mic_failure_;
};

}  // namespace wlan
