#include "camera/sensorio/capture_port.h"

#include <algorithm>

#include "camera/eventlog/event_log.h"
#include "outside/cameraport/camera_port.h"
#include "outside/dmalib/dmalib.h"
#include "outside/processor/capture.h"
#include "outside/processor/dma.h"

namespace camera {
namespace {

namespace qci = processor::capture;
namespace dma = processor::dma;
using dma::Descriptor;

constexpr uint32_t kChannel = 0;
constexpr os::Register32 kChannelStatus = dma::Status(kChannel);
constexpr size_t kDescriptorRoom = 8192;

// What one descriptor moves, by size index: whole rows, as many as its length field holds.
constexpr size_t kChunkBytes[std::size(kFrameSizes)] = {8000, 8064, 7680, 7680, 7776, 7680, 8000, 6144, 6960};

struct InitialValue {
  os::Register32 at;
  uint32_t value;
};

constexpr InitialValue kInterfaceSetUp[] = {
    {qci::kControl0, qci::kInterruptMasks},
    {qci::kControl1, 0x2438112},
    {qci::kControl2, 0},
    {qci::kControl3, 0x10000EF},
    {qci::kControl4, 0x880007},
    {qci::kTimeout, 200},
};

uint32_t Physical(size_t offset) { return camera_port::kPictureMemoryAddress + static_cast<uint32_t>(offset); }

}  // namespace

bool TransferStatus::ended() const { return dma & dma::kEndOfChain; }
bool TransferStatus::overrun() const { return capture & qci::kOverrun; }
bool TransferStatus::sound() const { return ended() && !overrun() && !(dma & (dma::kBusError | dma::kRequestPending)); }

os::Result<os::Region> CapturePort::MapPictureMemory() {
  return os::Region::Map(camera_port::kPictureMemoryAddress, camera_port::kPictureMemorySize);
}

os::MutableBytes CapturePort::frames() const { return picture_memory_.memory().subspan(kDescriptorRoom); }

void CapturePort::Initialise() const {
  for (const auto& [at, value] : kInterfaceSetUp) hardware_.capture.Write(at, value);
  XllpDmacInit();
}

void CapturePort::SetStream(PixelStream stream) const {
  const bool planar = stream == PixelStream::kLuminance;
  if (stream == PixelStream::kRgb565) {
    hardware_.capture.Modify(qci::kControl1, qci::kColourSpace, qci::kRgb);
  } else {
    hardware_.capture.Modify(qci::kControl1, qci::kColourSpace | qci::kPlanar, qci::kYuv | (planar ? qci::kPlanar : 0));
  }
  hardware_.capture.Write(qci::kFifoControl,
                          qci::kFirstFifoEnable | qci::kFifoReset | (planar ? qci::kHighThreshold : 0));
}

void CapturePort::SetSize(const FrameSize& size) const {
  hardware_.capture.Modify(qci::kControl1, qci::kLastColumn, (size.capture_width - 1) << qci::kLastColumnShift);
  hardware_.capture.Modify(qci::kControl3, qci::kLastRow, size.height - 1);
}

bool CapturePort::LayOutBuffers(const FrameSize& size, PixelStream stream, int32_t count) {
  const bool planar = stream == PixelStream::kLuminance;
  const size_t frame_bytes = size.pixels() * (planar ? 1 : kRawPixelBytes);
  const size_t chunk = kChunkBytes[SizeIndex(size)];
  const size_t chain_bytes = (frame_bytes + chunk - 1) / chunk * sizeof(Descriptor);
  if (frame_bytes * count > frames().size() || chain_bytes * count > kDescriptorRoom) return false;

  // The rows of the largest size are no multiple of 32 bytes.
  const uint32_t burst = planar || &size == &kLargestSize ? Descriptor::kBurst16 : Descriptor::kBurst32;
  size_t at = 0;
  for (int32_t buffer = 0; buffer < count; ++buffer) {
    for (size_t done = 0; done < frame_bytes; done += chunk, at += sizeof(Descriptor)) {
      const size_t length = std::min(chunk, frame_bytes - done);
      const bool last = done + length == frame_bytes;
      const Descriptor descriptor{.next = Physical(at + sizeof(Descriptor)) | (last ? Descriptor::kLast : 0),
                                  .source = qci::kFirstFifo,
                                  .target = Physical(kDescriptorRoom + buffer * frame_bytes + done),
                                  .command = Descriptor::kFromDevice | burst | static_cast<uint32_t>(length)};
      os::CopyBytes(picture_memory_.memory().subspan(at), os::BytesOf(descriptor));
    }
  }
  frame_bytes_ = frame_bytes;
  chain_bytes_ = chain_bytes;
  buffers_ = count;
  return true;
}

bool CapturePort::StartTransfer(int32_t buffer) const {
  constexpr uint32_t kStuck = dma::kBusError | dma::kRequestPending;
  const os::Region& controller = hardware_.dma;
  controller.Write(kChannelStatus, dma::kInterrupts);
  controller.Modify(dma::kCaptureRequestMap, 0, dma::kMapValid | kChannel);
  if ((controller.Read(kChannelStatus) & kStuck) == kStuck) {
    SensorLine("StartDMAC ch0 Bus err or Req pend");
    return false;
  }
  controller.Modify(kChannelStatus, dma::kRun | dma::kNoDescriptorFetch, 0);
  controller.Write(dma::DescriptorAddress(kChannel), Physical(buffer * chain_bytes_));
  controller.Modify(kChannelStatus, 0, dma::kRun);
  return true;
}

void CapturePort::StopTransfer() const { hardware_.dma.Write(kChannelStatus, 0); }

void CapturePort::StartInterface() const {
  hardware_.capture.Modify(qci::kControl0, qci::kParityCheck | qci::kInterruptMasks, qci::kEnable);
  hardware_.capture.Write(qci::kStatus, qci::kEveryStatus);
  hardware_.capture.Modify(qci::kFifoControl, 0, qci::kFifoReset);
  hardware_.capture.Modify(qci::kControl0, 0, qci::kDmaEnable);
}

void CapturePort::StopInterface() const {
  hardware_.capture.Modify(qci::kControl0, qci::kEnable, 0);
  hardware_.capture.Write(qci::kControl0, qci::kInterruptMasks);
}

TransferStatus CapturePort::status() const {
  // The channel first: once it has ended, the interface's status is that of the same frame.
  const uint32_t channel = hardware_.dma.Read(kChannelStatus);
  return {.capture = hardware_.capture.Read(qci::kStatus), .dma = channel};
}

void CapturePort::ClearOverrun() const { hardware_.capture.Write(qci::kStatus, qci::kOverrun); }

}  // namespace camera
