// The registers of the processor's general-purpose pins, in four banks of 32.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::gpio {

inline constexpr uint32_t kAddress = 0xA5300000;
inline constexpr uint32_t kSize = 332;
inline constexpr uint32_t kPins = 128;

// Where one pin is found: pins.Modify(pin.direction(), pin.bit(), 0) makes it an input.
struct Pin {
  uint32_t number;

  constexpr uint32_t bit() const { return 1u << number % 32; }
  constexpr os::Register32 level() const { return InBank(0x00); }
  constexpr os::Register32 direction() const { return InBank(0x0C); }  // 1: output
  constexpr os::Register32 set() const { return InBank(0x18); }
  constexpr os::Register32 clear() const { return InBank(0x24); }
  constexpr os::Register32 rising_edge() const { return InBank(0x30); }
  constexpr os::Register32 falling_edge() const { return InBank(0x3C); }
  constexpr os::Register32 edge_status() const { return InBank(0x48); }  // writing 1 clears

  // Two bits: 0 for a plain pin, or one of three alternate functions.
  constexpr os::Register32 function() const { return {0x54 + number / 16 * 4}; }
  constexpr uint32_t function_bits(uint32_t alternate = 3) const { return alternate << number % 16 * 2; }

  constexpr os::Register32 InBank(uint32_t first) const { return {first + (number < 96 ? number / 32 * 4 : 0x100)}; }
};

inline constexpr Pin kFramePin{86};      // rises at the end of each display frame
inline constexpr Pin kFlashSizePin{88};  // high with 128 MB of flash, low with 64 MB

}  // namespace processor::gpio
