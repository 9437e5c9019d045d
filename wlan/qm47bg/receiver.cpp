#include "wlan/qm47bg/receiver.h"

#include "wlan/qm47bg/adapter.h"

namespace wlan {

struct Receiver::Descriptor {
  uint16_t status;
  uint8_t signal_to_noise;
  uint8_t unused[3];
  int8_t noise_floor;
  uint8_t reserved[9];
};

namespace {

constexpr size_t kPacketCount = 20;
constexpr size_t kShortestUpload = 30;
constexpr size_t kLongestUpload = 1568;

constexpr uint16_t kReceivedCorrectly = 1 << 0;

// The card delivers a descriptor, the two addresses, an 802.3 length with an 802.2 header, then type and payload.
constexpr size_t kAddresses = 2 * sizeof(MacAddress);
constexpr size_t kLinkHeaders = 8;

}  // namespace

Receiver::Receiver(WlanAdapter& adapter) : adapter_(adapter), pool_(kPacketCount, kLongestUpload) {}

void Receiver::Receive() {
  const CardIo& card = adapter_.card;
  adapter_.power_save.HoldForTraffic();

  const size_t length = card.Read(reg::kCardStatus) & reg::kFrameWaiting ? card.Read(reg::kReceiveLength) : 0;
  const bool plausible = length >= kShortestUpload && length <= kLongestUpload;
  ndis::Packet* const packet = plausible ? pool_.Take() : nullptr;
  if (plausible && !packet) ++counters_.dropped;
  const Descriptor descriptor = packet ? Upload(length, packet->buffers.front()) : Descriptor{};
  card.AcknowledgeFrame();
  adapter_.host.SendResourcesAvailable();
  if (!packet) return;

  if (descriptor.status & kReceivedCorrectly) {
    ++counters_.received;
    NoteLevel(descriptor);
    if (adapter_.link.connected()) {
      packet->status = Status::kResources;  // so NDIS copies it
      adapter_.host.IndicateReceive(*packet);
      adapter_.power_save.CountFrame();
    }
  } else {
    ++counters_.errors;
  }
  pool_.Return(*packet);
}

Receiver::Descriptor Receiver::Upload(size_t length, os::Buffer& frame) const {
  static_assert(sizeof(Descriptor) == 16);
  const CardIo& card = adapter_.card;
  const size_t frame_size = length - sizeof(Descriptor) - kLinkHeaders;
  const os::MutableBytes behind_addresses = os::MutableBytes(frame).subspan(kAddresses);

  Descriptor descriptor;
  card.ReadData(reg::kReceiveData, os::MutableBytesOf(descriptor));
  card.ReadData(reg::kReceiveData, os::MutableBytes(frame).first(kAddresses));
  card.ReadData(reg::kReceiveData, behind_addresses.first(kLinkHeaders));
  // Whole words, and a few more than the frame has; the buffer has room for them.
  card.ReadData(reg::kReceiveData, behind_addresses.first((frame_size - 1) / 2 * 2));
  frame.resize(frame_size);
  return descriptor;
}

void Receiver::NoteLevel(const Descriptor& descriptor) {
  const int32_t sample = descriptor.signal_to_noise - adapter_.settings.antenna_correction - descriptor.noise_floor;
  int32_t& level = adapter_.link.last_level;
  level = level == kNoLevel ? sample : (7 * level + sample) >> 3;
  adapter_.roaming.NoteFrameLevel(sample);
}

}  // namespace wlan
