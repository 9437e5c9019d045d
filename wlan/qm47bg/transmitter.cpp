/*
 * Passes frames from NDIS to the card one at a time and reports what became of each. Packets come
 * either in arrays, which are queued, or singly, where at most one is held back while power save
 * is changing. Both ways lead to Download, which makes the packet the current one and starts a
 * timer. FrameDone reads the outcome, completes the packet and calls Resume for the next, and
 * TimeOut steps in when no confirmation comes. A packet accepted as pending has to be completed
 * exactly once.
 */
#include "wlan/qm47bg/transmitter.h"

#include <algorithm>
#include <bit>

#include "wlan/qm47bg/adapter.h"

namespace wlan {
namespace {

// This goes to the card byte for byte in front of the frame, so order and sizes of the fields
// matter. Its 24 bytes are also the frame's offset.
struct TxDescriptor {
  uint32_t valid = 1;
  uint32_t rate;
  uint32_t frame_offset = 24;
  uint16_t frame_length;
  MacAddress destination;
  uint32_t reserved = 0;
};
static_assert(sizeof(TxDescriptor) == 24);

constexpr uint32_t kRateFlags = 0x3000;
constexpr uint16_t kNullFrameLength = 16;

constexpr size_t kTypeField = 12;
constexpr size_t kEthernetHeader = 14;
constexpr size_t kLongestFrame = 1514;
constexpr uint8_t kHighByteOfLongestLength = 5;  // anything above is a type

constexpr auto kConfirmationTime = 300ms;
constexpr auto kRetryDelay = 10ms;
constexpr int kIdlePolls = 2000;

// By the rate in the transmit status, in 100 bit/s.
constexpr std::array<uint32_t, 8> kLinkSpeeds{0, 10'000, 20'000, 55'000, 100'000, 110'000, 220'000, 540'000};

os::Buffer Gather(const ndis::Packet& packet) {
  os::ByteWriter frame;
  for (const os::Buffer& buffer : packet.buffers) frame.Append(buffer);
  return frame.Take();
}

// The card makes the length field of an 802.3 frame itself.
void DropLengthField(os::Buffer& frame) {
  // The length 0x0003 has the high byte 0 and goes, while the type 0x0800 has 8 and stays. The
  // longest length, 1500, is 0x05DC.
  if (frame.size() < kEthernetHeader || frame[kTypeField] > kHighByteOfLongestLength) return;
  frame.erase(frame.begin() + kTypeField, frame.begin() + kEthernetHeader);
}

}  // namespace

Transmitter::Transmitter(WlanAdapter& adapter)
    : adapter_(adapter),
      timer_(adapter.host.timers(), [this] { TimeOut(); }),
      retry_timer_(adapter.host.timers(), [this] { Retry(); }) {}

// ---- From NDIS ----

// The radio is on other channels during a scan, and the protocols above cope best with frames that seem lost.
Status Transmitter::RefusalOfPackets() const {
  // The scan is looked at first, so during one even a packet without a link is reported as sent.
  // Pending means that the packets may be queued.
  if (adapter_.scanner.in_progress()) return Status::kSuccess;
  if (!adapter_.link.connected()) return Status::kNoCable;
  return adapter_.removed ? Status::kAdapterRemoved : Status::kPending;
}

void Transmitter::SendPackets(std::span<ndis::Packet* const> packets) {
  const Status status = RefusalOfPackets();
  for (ndis::Packet* packet : packets) packet->status = status;
  if (status != Status::kPending) return;
  // A queue that was not empty is already being worked off, by the confirmation of the current
  // frame or by the retry timer.
  const bool first_in_line = queue_.empty();
  queue_.insert(queue_.end(), packets.begin(), packets.end());
  if (first_in_line && adapter_.power_save.awake()) Resume();
}

Status Transmitter::Send(ndis::Packet& packet) {
  if (adapter_.removed) return Status::kFailure;
  if (!adapter_.link.connected()) {
    Log("DISCONNECTA,I\r\n");
    adapter_.host.IndicateStatus(Status::kMediaDisconnect);
    return Status::kFailure;
  }
  if (adapter_.commands.IsCurrent(Code::kScan)) return Status::kResources;
  if (busy()) adapter_.power_save.NoteFrameRefused();
  if (busy() || held_) return Status::kResources;

  // There is room for one such packet. It stays here until Resume sends it, and further ones are
  // refused.
  if (adapter_.power_save.in_transition() || holding_) {
    held_ = &packet;
    return Status::kPending;
  }
  // With interrupts masked, no confirmation can be handled before Download has made the packet the
  // current one.
  adapter_.card.MaskInterrupts();
  const Status status = Download(packet);
  adapter_.card.UnmaskInterrupts();
  return status;
}

void Transmitter::CancelSendPackets(uint32_t cancel_id) {
  if (busy() && current_->cancel_id == cancel_id) CompleteCurrent(Status::kRequestAborted);
}

// ---- To the card ----

void Transmitter::Resume() {
  if (held_ && !busy() && !holding_) {
    ndis::Packet& packet = *std::exchange(held_, nullptr);
    // A held packet gets one try and fails if it cannot start, whereas queued ones are tried
    // again.
    if (Download(packet) != Status::kPending) adapter_.host.CompleteSend(packet, Status::kFailure);
  }
  while (!busy() && has_queue()) {
    ndis::Packet& packet = *queue_.front();
    const Status status = Download(packet);
    // The packet stays at the front, so the order is kept when the timer tries again.
    if (status == Status::kResources) return retry_timer_.Start(kRetryDelay);
    queue_.pop_front();
    if (status != Status::kPending) adapter_.host.CompleteSend(packet, status);
  }
}

void Transmitter::Retry() {
  if (adapter_.power_save.in_transition()) return retry_timer_.Start(kRetryDelay);
  Resume();
}

Status Transmitter::Download(ndis::Packet& packet) {
  os::Buffer frame = Gather(packet);
  const bool in_handshake = adapter_.security.encryption() == ndis::EncryptionStatus::kTkipKeyAbsent;
  // The length is checked before the length field is dropped, so the limit of 1514 includes that
  // field.
  if (frame.size() < (in_handshake ? kEthernetHeader : 1) || frame.size() > kLongestFrame) return Status::kFailure;
  DropLengthField(frame);

  if (const Status room = adapter_.card.AwaitRoomForFrame(); room != Status::kSuccess) return room;
  adapter_.power_save.HoldForTraffic();
  MacAddress destination{};
  os::CopyBytes(destination, frame);
  // Until here the packet is not the current one, so after a refusal the caller still has to deal
  // with it.
  if (!DownloadBytes(destination, frame, frame.size())) return Status::kResources;

  current_ = &packet;
  signalled_again_ = false;
  timer_.Start(kConfirmationTime);
  return Status::kPending;
}

// The announced length is separate because the null frame announces 16 bytes and brings none. The
// sequence number moves on only if the card took the frame.
bool Transmitter::DownloadBytes(const MacAddress& destination, os::Bytes frame, uint16_t announced_length) {
  const TxDescriptor descriptor{
      .rate = adapter_.settings.data_rate | kRateFlags, .frame_length = announced_length, .destination = destination};
  if (!adapter_.card.DownloadFrame(os::BytesOf(descriptor), frame, adapter_.commands.sequence())) return false;
  adapter_.commands.NextSequence();
  return true;
}

void Transmitter::SendNullFrame() {
  // This waits about two seconds at most for the current frame, then goes on in any case.
  Poll(kIdlePolls, 1ms, [this] { return !busy(); });
  if (adapter_.card.AwaitRoomForFrame() != Status::kSuccess) return;
  DownloadBytes(adapter_.link.current.record.bssid, {}, kNullFrameLength);
}

// ---- Back from the card ----

void Transmitter::FrameDone() {
  timer_.Stop();
  if (busy()) {
    CompleteCurrent(ReadOutcome());
    adapter_.power_save.CountFrame();
  } else {
    // Without a current packet the confirmation belongs to something like the null frame, which
    // has none to complete.
    StopHoldingFrames();
  }
  Resume();
  adapter_.power_save.FrameSent();
}

Status Transmitter::ReadOutcome() {
  adapter_.card.Read(reg::kTransmitSequence);
  const uint16_t status = adapter_.card.Read(reg::kTransmitStatus);
  if (status == reg::kNoCard) return Status::kFailure;
  if (!(status & reg::kTransmitted)) {
    // Each error bit counts for itself, so one frame can add several errors.
    counters_.errors += std::popcount<uint16_t>(status & reg::kTransmitErrors);
    return Status::kFailure;
  }
  ++counters_.sent;
  adapter_.link.speed = kLinkSpeeds[std::min<size_t>(reg::RateUsed(status), kLinkSpeeds.size() - 1)];
  return Status::kSuccess;
}

// Outside power save the first timeout signals the frame again and the second, 300 ms later,
// treats it as done. In power save the frame is given up at once.
void Transmitter::TimeOut() {
  if (adapter_.power_save.on()) {
    if (busy()) {
      ++counters_.errors;
      CompleteCurrent(Status::kResources);
    }
    if (adapter_.power_save.awake()) Resume();
  } else if (std::exchange(signalled_again_, true)) {
    FrameDone();
  } else {
    adapter_.card.SignalFrameDownloaded();
    timer_.Start(kConfirmationTime);
  }
}

void Transmitter::CompleteCurrent(Status status) {
  // The packet is cleared before NDIS hears of it, so a send made from within the completion does
  // not find the transmitter busy.
  adapter_.host.CompleteSend(*std::exchange(current_, nullptr), status);
}

void Transmitter::CleanUp() {
  // The queue is emptied before the first completion, so no packet in it can be completed twice.
  for (ndis::Packet* packet : std::exchange(queue_, {})) adapter_.host.CompleteSend(*packet, Status::kSuccess);
  if (busy()) {
    ++counters_.errors;
    Log("CleanUp SentP NG,E\r\n");
    CompleteCurrent(Status::kSuccess);
  }
  if (held_) {
    ++counters_.errors;
    Log("CleanUp QueuedP NG,E\r\n");
    adapter_.host.CompleteSend(*std::exchange(held_, nullptr), Status::kFailure);
  }
  timer_.Stop();
  retry_timer_.Stop();
}

// Tells NDIS that it may send again, and returns whether frames were being held.
bool Transmitter::StopHoldingFrames() {
  if (holding_) adapter_.host.SendResourcesAvailable();
  return std::exchange(holding_, false);
}

}  // namespace wlan
