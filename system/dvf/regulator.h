#pragma once

#include <initializer_list>

#include "system/dvf/hardware.h"

namespace dvf {

// The core-voltage regulator on the power I2C bus.
class Regulator {
 public:
  enum class Type : uint32_t { kNone = 0, k3445 = 0x3445, k1587 = 0x1587 };

  Regulator(const Hardware& hardware, const Conditions& conditions) : hardware_(hardware), conditions_(conditions) {}

  // Without an answer it stays with the type that it knew.
  Type Detect();
  Type type() const { return type_; }

  // A failure is not reported: the clock must change all the same.
  void SetVoltage(uint8_t code) const;

 private:
  enum class Transfer : uint8_t { kAcknowledged = 1, kTimedOut, kNotAcknowledged };

  // The first byte is the chip's address.
  Transfer Send(std::initializer_list<uint8_t> bytes) const;
  Transfer SendByte(uint8_t byte, uint32_t framing) const;
  void SwitchBus(bool on) const;

  const Hardware& hardware_;
  const Conditions& conditions_;
  Type type_ = Type::kNone;
};

}  // namespace dvf
