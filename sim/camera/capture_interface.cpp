/*
 * Passes camera frames from the sensor to the DMA controller under the control of a register block
 * that the driver programs through Read and Write. Capture fetches the present frame, compares it
 * with the programmed size and colour space, and offers its bytes to the DMA controller. The
 * registers serve both sides, so Capture, Read and Write each hold the lock for their whole
 * length, while Expects and At rely on the caller holding it.
 */
#include "sim/camera/capture_interface.h"

namespace sim {
namespace {

namespace qci = processor::capture;

// In the order U, Y0, V, Y1 the luminance sits at the odd indexes: of bytes 0 to 3, bytes 1 and 3
// are kept, and the plane is half as long as the frame.
os::Buffer LuminancePlane(const SensorFrame& frame) {
  os::Buffer plane(frame.bytes.size() / 2);
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = frame.bytes[2 * i + 1];
  return plane;
}

}  // namespace

DmaController::Transfer CaptureInterface::Capture(ImageSensor& sensor, Faults faults) {
  constexpr uint32_t kRunning = qci::kEnable | qci::kDmaEnable;
  const os::Lock lock(section_);
  if ((At(qci::kControl0) & kRunning) != kRunning || !(At(qci::kFifoControl) & qci::kFirstFifoEnable)) return {};

  const SensorFrame& frame = sensor.Frame();
  if (!Expects(frame)) return {.complaint = "the sensor and the interface differ in size or format"};

  const bool planar = !frame.rgb565 && (At(qci::kControl1) & qci::kPlanar);
  auto transfer = planar ? dma_.ServeCapture(LuminancePlane(frame), faults.bus_error)
                         : dma_.ServeCapture(frame.bytes, faults.bus_error);
  if (transfer.taken && faults.overrun) At(qci::kStatus) |= qci::kOverrun;
  return transfer;
}

// The registers hold the last column and the last row, one less than the size, so 639 and 479 fit
// a frame of 640 by 480.
bool CaptureInterface::Expects(const SensorFrame& frame) {
  const imaging::Size size{static_cast<int>((At(qci::kControl1) & qci::kLastColumn) >> qci::kLastColumnShift) + 1,
                           static_cast<int>(At(qci::kControl3) & qci::kLastRow) + 1};
  return frame.size == size && (At(qci::kControl1) & qci::kColourSpace) == (frame.rgb565 ? qci::kRgb : qci::kYuv);
}

uint32_t CaptureInterface::Read(uint32_t offset, uint32_t /*width*/) {
  const os::Lock lock(section_);
  return At({offset});
}

void CaptureInterface::Write(uint32_t offset, uint32_t /*width*/, uint32_t value) {
  const os::Lock lock(section_);
  if (offset == qci::kStatus.offset) {
    // Ones clear the status bits that they meet, and zeros leave theirs pending.
    At(qci::kStatus) &= ~value;
  } else {
    // The reset bit is dropped before storing, so it reads back as 0.
    At({offset}) = offset == qci::kFifoControl.offset ? value & ~qci::kFifoReset : value;
  }
}

}  // namespace sim
