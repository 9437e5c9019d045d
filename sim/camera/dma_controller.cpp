/*
 * Carries a captured frame into one window of memory, following descriptors that lie in that same
 * window. The driver sets the request map and the channels through Write; ServeCapture finds the
 * mapped channel, and WalkChain copies the data piece by piece. The outcome goes two ways: as a
 * complaint to the caller and as status bits that the driver reads. Connect must come before the
 * first transfer, because until then the window is empty and no descriptor can be found in it.
 */
#include "sim/camera/dma_controller.h"

#include "outside/processor/capture.h"

namespace sim {

namespace dma = processor::dma;
using dma::Descriptor;

void DmaController::Connect(uint32_t address, os::MutableBytes memory) {
  memory_address_ = address;
  memory_ = memory;
}

DmaController::Transfer DmaController::ServeCapture(os::Bytes data, bool bus_error) {
  const os::Lock lock(section_);
  Channel& channel = channels_[capture_map_ & dma::kMappedChannel];
  // The single comparison asks for two things at once: the run bit is set and the bit for running
  // without descriptors is clear.
  if (!(capture_map_ & dma::kMapValid) || (channel.status & (dma::kRun | dma::kNoDescriptorFetch)) != dma::kRun) {
    return {};
  }
  // With a bus error the chain is not walked at all, so the memory keeps its old contents.
  Transfer transfer{.taken = true, .complaint = bus_error ? "bus error" : WalkChain(channel.descriptor, data)};
  // The run bit falls here after success and failure alike, so the channel takes no further frame
  // until the driver starts it again.
  channel.status = dma::kEndOfChain | (transfer.complaint.empty() ? 0 : dma::kBusError);
  return transfer;
}

// Pieces are copied during the walk, so a fault in the third descriptor leaves the first two
// targets already written. Each pass takes at least one byte from the frame, which is why a chain
// that loops back on itself still ends, with a complaint, once the frame is used up.
std::string DmaController::WalkChain(uint32_t first, os::Bytes data) const {
  os::ByteReader fifo(data);
  for (uint32_t next = first; !(next & Descriptor::kLast);) {
    const auto stored = Memory(next, sizeof(Descriptor));
    if (!stored || next % sizeof(Descriptor) != 0) return "a descriptor is out of place";
    const Descriptor descriptor = *os::RecordFrom<Descriptor>(*stored);
    const uint32_t length = descriptor.command & Descriptor::kLength;
    // The burst field becomes a shift count: a field of 1 gives 4 << 1 = 8 bytes, and 3 gives 32.
    const uint32_t burst_bytes = 4 << ((descriptor.command & Descriptor::kBurst32) >> 16);

    if (descriptor.source != processor::capture::kFirstFifo ||
        (descriptor.command & Descriptor::kFromDevice) != Descriptor::kFromDevice) {
      return "a descriptor does not read the FIFO";
    }
    if (length == 0 || length % burst_bytes != 0) return "a length is no whole number of bursts";
    if (length > fifo.remaining()) return "the chain is longer than the frame";
    const auto target = Memory(descriptor.target, length);
    if (!target) return "a target lies outside the picture memory";
    os::CopyBytes(*target, fifo.Take(length));
    next = descriptor.next;
  }
  return fifo.remaining() == 0 ? "" : "the chain is shorter than the frame";
}

std::optional<os::MutableBytes> DmaController::Memory(uint32_t address, size_t size) const {
  // The lower bound is tested first because the unsigned subtraction would wrap below it. A range
  // may end exactly at the window's end: in 4096 bytes, offset 4080 with size 16 fits.
  if (address < memory_address_ || address - memory_address_ + size > memory_.size()) return std::nullopt;
  return memory_.subspan(address - memory_address_, size);
}

uint32_t DmaController::Read(uint32_t offset, uint32_t /*width*/) {
  const os::Lock lock(section_);
  for (uint32_t number = 0; number < dma::kChannels; ++number) {
    if (offset == dma::Status(number).offset) return channels_[number].status;
    if (offset == dma::DescriptorAddress(number).offset) return channels_[number].descriptor;
  }
  return offset == dma::kCaptureRequestMap.offset ? capture_map_ : 0;
}

void DmaController::Write(uint32_t offset, uint32_t /*width*/, uint32_t value) {
  const os::Lock lock(section_);
  if (offset == dma::kCaptureRequestMap.offset) capture_map_ = value;
  for (uint32_t number = 0; number < dma::kChannels; ++number) {
    Channel& channel = channels_[number];
    if (offset == dma::Status(number).offset) {
      // Ones clear pending interrupt bits and zeros keep them. A write without the run bit stops
      // the channel and shows the end of the chain, even if it names that very bit. The address
      // below is refused while the channel runs, so a driver has to store it before it sets the
      // run bit.
      channel.status = (channel.status & dma::kInterrupts & ~value) | (value & dma::kNoDescriptorFetch) |
                       (value & dma::kRun ? dma::kRun : dma::kEndOfChain);
    }
    // A running channel keeps the chain that it has.
    if (offset == dma::DescriptorAddress(number).offset && !(channel.status & dma::kRun)) channel.descriptor = value;
  }
}

}  // namespace sim
