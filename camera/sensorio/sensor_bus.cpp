/*
 * Carries out register reads and writes over I2C by polling. Write and Read hold section_ for the
 * whole transaction, enable the unit and run their steps, which return nothing on success or else
 * the number of the wait that failed. A success disables the unit, while a failure resets it and
 * logs that number. The steps put single bytes on the bus and wait after each, so their order is
 * the order on the wire.
 */
#include "camera/sensorio/sensor_bus.h"

#include "camera/eventlog/event_log.h"
#include "outside/cameraport/camera_port.h"
#include "outside/processor/i2c.h"

namespace camera {
namespace {

namespace i2c = processor::i2c;

// Counts reads of a register rather than time. The limit ends the wait on a stuck bus, so that the
// lock is let go.
constexpr int kMostPolls = 70'000;
constexpr uint8_t kWriteAddress = camera_port::kSensorAddress;
constexpr uint8_t kReadAddress = kWriteAddress | 1;

// The line of this one wait lacks the value.
constexpr int kWriteReleaseWait = 5;

void LogReadTimeout(int wait, uint8_t number) { SensorLine("Read Timeout {} add[{}]", wait, number); }

}  // namespace

bool SensorBus::Write(uint8_t number, uint8_t value) {
  const os::Lock lock(section_);
  Enable();
  const std::optional<int> failed_wait = WriteSteps(number, value);
  if (!failed_wait) {
    Disable();
    return true;
  }
  ResetUnit();
  if (*failed_wait == kWriteReleaseWait) {
    SensorLine("Write Timeout {} add[{}]", *failed_wait, number);
  } else {
    SensorLine("Write Timeout {} add[{}] data[{}]", *failed_wait, number, value);
  }
  return false;
}

std::optional<uint8_t> SensorBus::Read(uint8_t number) {
  const os::Lock lock(section_);
  Enable();
  uint8_t value = 0;
  if (const std::optional<int> failed_wait = ReadSteps(number, value)) {
    ResetUnit();
    LogReadTimeout(*failed_wait, number);
    return std::nullopt;
  }
  Disable();
  return value;
}

std::optional<int> SensorBus::WriteSteps(uint8_t number, uint8_t value) const {
  SendAddress(kWriteAddress);
  if (!AwaitDataLine()) return 1;
  if (!AwaitSent()) return 2;
  SendByte(number, /*last=*/false);
  if (!AwaitSent()) return 3;
  SendByte(value, /*last=*/true);
  if (!AwaitSent()) return 4;
  if (!AwaitDataLine()) return kWriteReleaseWait;
  if (!Await(i2c::kStatus, i2c::kUnitBusy, false)) return 6;
  unit_.Modify(i2c::kControl, i2c::kStop, 0);
  return std::nullopt;
}

// The register number goes out as a write of its own that ends with a stop; a second start with
// the read address then fetches the value.
std::optional<int> SensorBus::ReadSteps(uint8_t number, uint8_t& value) const {
  SendAddress(kWriteAddress);
  if (!AwaitDataLine()) return 2;
  if (!AwaitSent()) return 3;
  SendByte(number, /*last=*/true);
  if (!AwaitSent()) {
    ResetUnit();
    LogReadTimeout(4, number);
  }
  if (!AwaitDataLine()) return 5;
  if (!Await(i2c::kStatus, i2c::kUnitBusy, false)) return 6;

  SendAddress(kReadAddress);
  if (!AwaitSent()) return 8;
  // The one byte is also the last, so it is answered with a NAK and a stop.
  unit_.Modify(i2c::kControl, i2c::kStart, i2c::kStop | i2c::kSendNak | i2c::kArbitrationWatch | i2c::kTransferByte);
  if (!Await(i2c::kStatus, i2c::kReceiveFull, true)) return 9;
  if (!AwaitDataLine()) return 10;
  unit_.Write(i2c::kStatus, i2c::kReceiveFull);
  value = static_cast<uint8_t>(unit_.Read(i2c::kData));
  if (!Await(i2c::kStatus, i2c::kReading, false)) return 11;
  unit_.Modify(i2c::kControl, i2c::kStop | i2c::kSendNak, 0);
  return std::nullopt;
}

void SensorBus::SendAddress(uint8_t address) const {
  unit_.Write(i2c::kData, address);
  unit_.Modify(i2c::kControl, i2c::kStop | i2c::kArbitrationWatch, i2c::kStart | i2c::kTransferByte);
}

void SensorBus::SendByte(uint8_t byte, bool last) const {
  unit_.Write(i2c::kData, byte);
  unit_.Modify(i2c::kControl, i2c::kStart | i2c::kStop,
               (last ? i2c::kStop : 0) | i2c::kArbitrationWatch | i2c::kTransferByte);
}

bool SensorBus::Await(os::Register32 at, uint32_t bit, bool set) const {
  for (int poll = 0; poll < kMostPolls; ++poll) {
    if (((unit_.Read(at) & bit) != 0) == set) return true;
  }
  return false;
}

bool SensorBus::AwaitDataLine() const { return Await(i2c::kBusMonitor, i2c::kDataLineHigh, true); }

// A byte that nobody acknowledged has not been sent either.
bool SensorBus::AwaitSent() const {
  if (!Await(i2c::kStatus, i2c::kTransmitEmpty, true) || (unit_.Read(i2c::kStatus) & i2c::kNoAcknowledge)) return false;
  // The flag is written back so that the wait for the next byte does not pass on this one's.
  unit_.Write(i2c::kStatus, i2c::kTransmitEmpty);
  return true;
}

// Needed for each transaction, since both Disable and ResetUnit leave the unit off.
void SensorBus::Enable() const {
  unit_.Write(i2c::kOwnAddress, 0);
  unit_.Modify(i2c::kControl, 0, i2c::kUnitEnable);
}

void SensorBus::Disable() const { unit_.Modify(i2c::kControl, i2c::kUnitEnable, 0); }

// The status is cleared while the reset is held, and the last write ends the reset with the unit
// disabled.
void SensorBus::ResetUnit() const {
  unit_.Write(i2c::kControl, i2c::kUnitReset);
  unit_.Write(i2c::kStatus, 0);
  unit_.Write(i2c::kControl, 0);
}

}  // namespace camera
