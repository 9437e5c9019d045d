// Access to the card's ports, and the transfers that go through them.
#pragma once

#include "wlan/qm47bg/basics.h"
#include "wlan/qm47bg/registers.h"

namespace wlan {

// The most that a command or a reply may hold.
inline constexpr size_t kLargestMessage = 3072;

class CardIo {
 public:
  // Maps the ports and masks the card's interrupts.
  os::Status Open();

  // These wait while the camera needs the bus.
  uint16_t Read(os::Register16 at) const;
  void Write(os::Register16 at, uint16_t value) const;
  void SetBits(os::Register16 at, uint16_t bits) const { Write(at, Read(at) | bits); }
  // These do not.
  uint8_t ReadLowByte(os::Register16 at) const { return ports_.Read(os::Register8{at.offset}); }
  void WriteLowByte(os::Register16 at, uint8_t value) const { ports_.Write(os::Register8{at.offset}, value); }

  // In words, and an odd last byte by itself.
  void ReadData(os::Register16 port, os::MutableBytes bytes) const;
  void WriteData(os::Register16 port, os::Bytes bytes) const;

  uint8_t FirmwareByte() const { return Read(reg::CARD_REG_SCRATCH) >> 8; }
  void MaskInterrupts() const { Write(reg::kHostInterruptMask, reg::kAllInterrupts); }
  void UnmaskInterrupts() const { Write(reg::kHostInterruptMask, 0); }

  // False, with nothing written, when the card is not ready: it is still working on the last command.
  bool DownloadCommand(os::Bytes command) const;
  // Empty when the card names an impossible length.
  os::Buffer UploadReply() const;

  // kResources: the card has no room. kFailure: its firmware is gone.
  Status AwaitRoomForFrame() const;
  // False, with nothing written, when the card has no room.
  bool DownloadFrame(os::Bytes descriptor, os::Bytes frame, uint16_t sequence) const;
  void SignalFrameDownloaded() const { Signal(reg::kFrameDownloaded); }
  void AcknowledgeFrame() const { Signal(reg::kFrameUploaded); }

 private:
  void YieldToCamera() const;
  void Signal(uint16_t done) const;

  os::Region ports_;
  os::Region shared_page_;
};

// Tests `done` up to `attempts` times, with a pause after each miss.
template <typename Condition>
bool Poll(int attempts, os::Duration pause, Condition done) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (done()) return true;
    if (!os::Sleep(pause)) break;
  }
  return false;
}

}  // namespace wlan
