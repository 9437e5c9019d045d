#include "system/dvf/regulator.h"

#include "outside/processor/clocks.h"
#include "outside/processor/i2c.h"
#include "outside/processor/system_units.h"

namespace dvf {
namespace {

namespace i2c = processor::i2c;
namespace manager = processor::power_manager;

constexpr uint8_t kAddress3445 = 0x16;
constexpr uint8_t kVoltageRegister = 0;
constexpr uint8_t kGoRegister = 2;
constexpr uint8_t kAddress1587 = 0x28;

constexpr int kMostPolls = 1001;

constexpr os::Register32 InUnit(os::Register32 unit_register) { return {manager::kI2cUnit + unit_register.offset}; }

}  // namespace

Regulator::Type Regulator::Detect() {
  SwitchBus(true);
  if (Send({kAddress3445}) == Transfer::kAcknowledged) {
    type_ = Type::k3445;
  } else if (Send({kAddress1587}) == Transfer::kAcknowledged) {
    type_ = Type::k1587;
  }
  SwitchBus(false);
  return type_;
}

void Regulator::SetVoltage(uint8_t code) const {
  SwitchBus(true);
  if (type_ == Type::k3445) {
    Send({kAddress3445, kGoRegister, 0});
    Send({kAddress3445, kVoltageRegister, code});
    Send({kAddress3445, kGoRegister, 1});
  } else {
    Send({kAddress1587, code});
  }
  SwitchBus(false);
}

Regulator::Transfer Regulator::Send(std::initializer_list<uint8_t> bytes) const {
  for (const uint8_t& byte : bytes) {
    const uint32_t start = &byte == bytes.begin() ? i2c::kStart : i2c::kArbitrationWatch;
    const uint32_t stop = &byte + 1 == bytes.end() ? i2c::kStop : 0;
    if (const Transfer sent = SendByte(byte, start | stop); sent != Transfer::kAcknowledged) return sent;
  }
  return Transfer::kAcknowledged;
}

Regulator::Transfer Regulator::SendByte(uint8_t byte, uint32_t framing) const {
  const os::Region& unit = hardware_.power_manager;
  unit.Write(InUnit(i2c::kData), byte);
  unit.Write(InUnit(i2c::kControl), i2c::kUnitEnable | framing | i2c::kTransferByte);

  for (int poll = 0; poll < kMostPolls; ++poll) {
    const uint32_t status = unit.Read(InUnit(i2c::kStatus));
    if (status & i2c::kTransmitEmpty) {
      unit.Write(InUnit(i2c::kStatus), i2c::kTransmitEmpty | i2c::kNoAcknowledge);
      return status & i2c::kNoAcknowledge ? Transfer::kNotAcknowledged : Transfer::kAcknowledged;
    }
    if (conditions_.must_not_sleep) {
      hardware_.SpinMicroseconds(1);
    } else {
      os::Sleep(0ms);
    }
  }
  return Transfer::kTimedOut;
}

void Regulator::SwitchBus(bool on) const {
  using processor::clocks::kPowerI2cClock;
  hardware_.power_manager.Modify(manager::kConfiguration, manager::kPowerI2cEnable, on ? manager::kPowerI2cEnable : 0);
  hardware_.clocks.Modify(processor::clocks::kEnables, kPowerI2cClock, on ? kPowerI2cClock : 0);
  if (!on) return;
  hardware_.power_manager.Write(InUnit(i2c::kOwnAddress), 0);
  hardware_.power_manager.Write(InUnit(i2c::kControl), i2c::kUnitEnable);
}

}  // namespace dvf
