// The processor's Quick Capture Interface, between the sensor's data lines and the DMA controller.
#pragma once

#include <array>

#include "outside/processor/capture.h"
#include "sim/camera/dma_controller.h"
#include "sim/camera/image_sensor.h"

namespace sim {

class CaptureInterface final : public board::BusDevice {
 public:
  struct Faults {
    bool overrun = false;
    bool bus_error = false;
  };

  explicit CaptureInterface(DmaController& dma) : dma_(dma) {}

  // Takes the sensor's present frame, if it is enabled. A frame that no channel waits for is dropped, and is no
  // overrun: on this host a late driver is not at fault.
  DmaController::Transfer Capture(ImageSensor& sensor, Faults faults);

  uint32_t Read(uint32_t offset, uint32_t width) override;
  void Write(uint32_t offset, uint32_t width, uint32_t value) override;

 private:
  uint32_t& At(os::Register32 at) { return registers_[at.offset / sizeof(uint32_t)]; }
  bool Expects(const SensorFrame& frame);

  DmaController& dma_;
  os::CriticalSection section_;
  std::array<uint32_t, processor::capture::kSize / sizeof(uint32_t)> registers_{};
};

}  // namespace sim
