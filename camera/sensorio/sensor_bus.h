#pragma once

#include <optional>

#include "platform/devices/hardware.h"
#include "platform/kernel/lock.h"

namespace camera {

// The sensor's registers over I2C, a whole transaction at a time. A failure resets the unit and is logged.
class SensorBus {
 public:
  explicit SensorBus(const os::Region& unit) : unit_(unit) {}

  std::optional<uint8_t> Read(uint8_t number);
  [[nodiscard]] bool Write(uint8_t number, uint8_t value);

 private:
  // Each gives the number by which the log names the wait that failed.
  std::optional<int> WriteSteps(uint8_t number, uint8_t value) const;
  std::optional<int> ReadSteps(uint8_t number, uint8_t& value) const;

  void SendAddress(uint8_t address) const;
  void SendByte(uint8_t byte, bool last) const;

  bool Await(os::Register32 at, uint32_t bit, bool set) const;
  bool AwaitDataLine() const;
  bool AwaitSent() const;

  void Enable() const;
  void Disable() const;
  void ResetUnit() const;

  const os::Region& unit_;
  os::CriticalSection section_;
};

}  // namespace camera
