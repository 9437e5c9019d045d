// Frames on their way to the card, which takes one at a time.
#pragma once

#include <deque>

#include "wlan/qm47bg/basics.h"

namespace wlan {

class Transmitter {
 public:
  struct Counters {
    uint64_t sent = 0;
    uint64_t errors = 0;
  };

  explicit Transmitter(WlanAdapter& adapter);

  // The handlers of the same names.
  void SendPackets(std::span<ndis::Packet* const> packets);
  Status Send(ndis::Packet& packet);
  void CancelSendPackets(uint32_t cancel_id);

  // The card has dealt with a frame.
  void FrameDone();
  // Sends what is waiting, until the card has a frame.
  void Resume();
  // Completes every frame without sending it.
  void CleanUp();
  // Tells the access point that the adapter is back from a scan.
  void SendNullFrame();

  // While a better access point is sought, the single-frame handler keeps its frame back.
  void HoldFrames() { holding_ = true; }
  // Whether they were held.
  bool StopHoldingFrames();

  bool busy() const { return current_ != nullptr; }
  bool has_queue() const { return !queue_.empty(); }
  const Counters& counters() const { return counters_; }

 private:
  Status RefusalOfPackets() const;
  // kPending when the card has the frame, which is then the current one.
  Status Download(ndis::Packet& packet);
  bool DownloadBytes(const MacAddress& destination, os::Bytes frame, uint16_t announced_length);
  Status ReadOutcome();
  void CompleteCurrent(Status status);
  void TimeOut();
  void Retry();

  WlanAdapter& adapter_;
  ndis::Timer timer_;
  ndis::Timer retry_timer_;
  std::deque<ndis::Packet*> queue_;
  ndis::Packet* current_ = nullptr;
  ndis::Packet* held_ = nullptr;
  bool holding_ = false;
  bool signalled_again_ = false;
  Counters counters_;
};

}  // namespace wlan
