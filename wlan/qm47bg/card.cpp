/*
 * Moves commands, replies and frames through the card's port registers, mostly a 16-bit word at a
 * time. Open() has to succeed first, since the transfers use the ports that it maps. Word accesses
 * wait while the shared page reports the bus as busy. A download tests the ready bit, writes the
 * length and then the data, and sets the status and interrupt cause bits last, when the data is
 * complete.
 */
#include "wlan/qm47bg/card.h"

#include "outside/physmap/physmap.h"
#include "sharedregions.h"

namespace wlan {
namespace {

constexpr os::Register32 kBusBusy{BusBusyWord};
constexpr int kRoomPolls = 2000;

}  // namespace

os::Status CardIo::Open() {
  // Without the page the card still works, only without regard for the camera.
  const VMemBlock page{SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE};
  // The page comes before the ports because MaskInterrupts() below already writes through
  // YieldToCamera().
  GetVMem(&page, &shared_page_, 1);

  const os::Result<os::Region> ports = os::Region::MapPorts(reg::kFirstPort, reg::kPortCount);
  if (!ports) return ports.error();
  ports_ = *ports;
  MaskInterrupts();
  return os::kOk;
}

// Looks again after each millisecond, without a time limit; only a false from os::Sleep() ends the
// wait early.
void CardIo::YieldToCamera() const {
  while (shared_page_.mapped() && shared_page_.Read(kBusBusy) != 0 && os::Sleep(1ms)) {
  }
}

uint16_t CardIo::Read(os::Register16 at) const {
  YieldToCamera();
  return ports_.Read(at);
}

void CardIo::Write(os::Register16 at, uint16_t value) const {
  YieldToCamera();
  ports_.Write(at, value);
}

// The port stays the same while the buffer advances: 5 bytes take two word reads and one byte
// read, and that last one does not wait for the camera.
void CardIo::ReadData(os::Register16 port, os::MutableBytes bytes) const {
  for (; bytes.size() >= sizeof(uint16_t); bytes = bytes.subspan(sizeof(uint16_t))) {
    os::CopyBytes(bytes, os::BytesOf(Read(port)));
  }
  if (!bytes.empty()) bytes.front() = ReadLowByte(port);
}

void CardIo::WriteData(os::Register16 port, os::Bytes bytes) const {
  os::ByteReader reader(bytes);
  while (reader.remaining() >= sizeof(uint16_t)) Write(port, reader.U16());
  if (reader.remaining() != 0) WriteLowByte(port, reader.U8());
}

bool CardIo::DownloadCommand(os::Bytes command) const {
  if (!(Read(reg::kCardStatus) & reg::kReadyForCommand)) return false;
  Write(reg::kCommandLength, command.size());
  WriteData(reg::kCommandData, command);
  SetBits(reg::kHostStatus, reg::kAnnounce);
  SetBits(reg::kHostStatus, reg::kCommandDownloaded);
  Write(reg::kHostInterruptCause, reg::kCommandDownloaded);
  return true;
}

os::Buffer CardIo::UploadReply() const {
  const size_t length = Read(reg::kReplyLength);
  os::Buffer reply(length <= kLargestMessage ? length : 0);
  ReadData(reg::kReplyData, reply);
  return reply;
}

// With 2000 tries a millisecond apart, a full card holds the caller for about two seconds. After
// that, a scratch register that is not zero counts as firmware still running.
Status CardIo::AwaitRoomForFrame() const {
  if (Poll(kRoomPolls, 1ms, [this] { return Read(reg::kCardStatus) & reg::kReadyForFrame; })) return Status::kSuccess;
  return Read(reg::CARD_REG_SCRATCH) != 0 ? Status::kResources : Status::kFailure;
}

bool CardIo::DownloadFrame(os::Bytes descriptor, os::Bytes frame, uint16_t sequence) const {
  if (!(Read(reg::kCardStatus) & reg::kReadyForFrame)) return false;
  // The card gets one length for both parts, which follow each other through the same port.
  Write(reg::kTransmitLength, descriptor.size() + frame.size());
  WriteData(reg::kTransmitData, descriptor);
  WriteData(reg::kTransmitData, frame);
  Write(reg::kTransmitSequence, sequence);
  SignalFrameDownloaded();
  return true;
}

void CardIo::Signal(uint16_t done) const {
  SetBits(reg::kHostStatus, done);
  SetBits(reg::kHostInterruptCause, done);
}

}  // namespace wlan
