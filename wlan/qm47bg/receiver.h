// Frames from the card to NDIS.
#pragma once

#include "wlan/qm47bg/basics.h"

namespace wlan {

class Receiver {
 public:
  struct Counters {
    uint64_t received = 0;
    uint64_t errors = 0;
    uint64_t dropped = 0;  // for lack of a packet
  };

  explicit Receiver(WlanAdapter& adapter);

  // The card has announced a frame.
  void Receive();
  void ReturnPacket(ndis::Packet& packet) { pool_.Return(packet); }

  const Counters& counters() const { return counters_; }

 private:
  struct Descriptor;

  Descriptor Upload(size_t length, os::Buffer& frame) const;
  void NoteLevel(const Descriptor& descriptor);

  WlanAdapter& adapter_;
  ndis::PacketPool pool_;
  Counters counters_;
};

}  // namespace wlan
