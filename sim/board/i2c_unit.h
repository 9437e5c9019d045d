// One of the processor's I2C units, with the bus behind it. The model that owns one claims its registers.
#pragma once

#include <functional>
#include <map>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"

namespace sim {

// A chip on the bus. Its calls come inside the driver's register access.
class I2cTarget {
 public:
  // Each returns whether the chip acknowledges.
  virtual bool Addressed(bool reading) = 0;
  virtual bool Receive(uint8_t byte) = 0;

  virtual uint8_t Send() { return 0xFF; }
  virtual void Stopped() {}

 protected:
  ~I2cTarget() = default;
};

// A byte moves at once. When it is not acknowledged, the unit reports that beside "transmit empty" and ends the
// transaction. Nothing moves while the unit is disabled, has no clock or is stalled.
class I2cUnit final : public board::BusDevice {
 public:
  explicit I2cUnit(std::function<bool()> has_clock) : has_clock_(std::move(has_clock)) {}

  // `address` is the byte that is sent for writing, such as 0x78.
  void Attach(uint8_t address, I2cTarget& target);
  void Detach(uint8_t address);

  // A chip holds the clock line low, from after the next `after_bytes` bytes until Release.
  void Stall(uint32_t after_bytes = 0);
  void Release();

  uint32_t Read(uint32_t offset, uint32_t width) override;
  void Write(uint32_t offset, uint32_t width, uint32_t value) override;

 private:
  void Control(uint32_t value);
  void TransferByte();
  bool Address();
  void EndTransaction();

  const std::function<bool()> has_clock_;
  os::CriticalSection section_;
  std::map<uint8_t, I2cTarget*> targets_;
  I2cTarget* addressed_ = nullptr;
  std::optional<uint32_t> bytes_until_stall_;
  uint32_t data_ = 0;
  uint32_t control_ = 0;
  uint32_t status_ = 0;
  uint32_t own_address_ = 0;
};

}  // namespace sim
