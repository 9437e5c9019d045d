/*
 * Moves bytes between the driver's registers and the chips on the bus, inside the write to the
 * control register that asks for it. Control decides whether a byte can move, and TransferByte
 * sends an address or passes data to or from the addressed chip. Chips are called with the unit's
 * lock held.
 */
#include "sim/board/i2c_unit.h"

#include "outside/processor/i2c.h"

namespace sim {

using namespace processor::i2c;

void I2cUnit::Attach(uint8_t address, I2cTarget& target) {
  const os::Lock lock(section_);
  targets_[address] = &target;
}

void I2cUnit::Detach(uint8_t address) {
  const os::Lock lock(section_);
  const auto gone = targets_.extract(address);
  // The chip may be gone after this, so its pointer is dropped without a call of Stopped. Further
  // reads then give 0xFF, and further writes are not acknowledged.
  if (gone && gone.mapped() == addressed_) addressed_ = nullptr;
}

void I2cUnit::Stall(uint32_t after_bytes) {
  const os::Lock lock(section_);
  bytes_until_stall_ = after_bytes;
}

void I2cUnit::Release() {
  const os::Lock lock(section_);
  bytes_until_stall_.reset();
}

uint32_t I2cUnit::Read(uint32_t offset, uint32_t /*width*/) {
  const os::Lock lock(section_);
  switch (offset) {
    // Without a stall the optional is empty, which does not equal 0, so both lines are high.
    case kBusMonitor.offset: return bytes_until_stall_ == 0u ? kDataLineHigh : kDataLineHigh | kClockLineHigh;
    case kData.offset: return data_;
    case kControl.offset: return control_;
    case kStatus.offset: return status_;
    case kOwnAddress.offset: return own_address_;
    default: return 0;
  }
}

void I2cUnit::Write(uint32_t offset, uint32_t /*width*/, uint32_t value) {
  const os::Lock lock(section_);
  switch (offset) {
    case kData.offset: data_ = value & UINT8_MAX; break;
    case kControl.offset: Control(value); break;
    // Writing a one clears these bits; the busy and reading bits are the unit's own.
    case kStatus.offset: status_ &= ~(value & (kTransmitEmpty | kReceiveFull | kNoAcknowledge)); break;
    case kOwnAddress.offset: own_address_ = value; break;
  }
}

void I2cUnit::Control(uint32_t value) {
  control_ = value;
  if (value & kUnitReset) {
    EndTransaction();
    status_ = 0;
    return;
  }
  const bool can_move = (value & kUnitEnable) == kUnitEnable && has_clock_() && bytes_until_stall_ != 0u;
  // If the byte cannot move, kTransferByte stays set in control_, and the driver sees it as
  // unfinished.
  if ((value & kTransferByte) && can_move) TransferByte();
}

void I2cUnit::TransferByte() {
  control_ &= ~kTransferByte;
  // Stall(2) counts 2, 1, 0 and so lets two bytes pass. Control has ruled out 0, so this cannot
  // wrap.
  if (bytes_until_stall_) --*bytes_until_stall_;

  bool acknowledged = true;
  if (control_ & kStart) {
    acknowledged = Address();
    status_ |= kTransmitEmpty;
  } else if (status_ & kReading) {
    data_ = addressed_ ? addressed_->Send() : UINT8_MAX;
    status_ |= kReceiveFull;
  } else {
    acknowledged = addressed_ && addressed_->Receive(static_cast<uint8_t>(data_));
    status_ |= kTransmitEmpty;
  }
  if (!acknowledged) status_ |= kNoAcknowledge;
  if (!acknowledged || (control_ & kStop)) EndTransaction();
}

bool I2cUnit::Address() {
  const bool reading = data_ & 1;
  // The lowest bit is the direction: 0x79 reads from the chip attached at 0x78.
  const auto target = targets_.find(data_ & ~1u);
  addressed_ = target != targets_.end() && target->second->Addressed(reading) ? target->second : nullptr;
  status_ = (status_ & ~kReading) | kUnitBusy | (reading ? kReading : 0);
  return addressed_ != nullptr;
}

void I2cUnit::EndTransaction() {
  // The pointer is cleared first, so a chip hears of the end of its transaction once.
  if (addressed_) std::exchange(addressed_, nullptr)->Stopped();
  status_ &= ~(kUnitBusy | kReading);
}

}  // namespace sim
