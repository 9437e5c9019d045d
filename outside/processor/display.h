// The registers of the processor's display controller, and what the handler of its frame interrupt is told.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::display {

inline constexpr uint32_t kAddress = 0xA4400000;
inline constexpr uint32_t kSize = 624;

inline constexpr os::Register32 kControl{0x00};
inline constexpr uint32_t kRunning = 1 << 0;

inline constexpr os::Register32 kDivisor{0x0C};
inline constexpr uint32_t kPixelClockDivisor = 0xFF;

inline constexpr os::Register32 kDivisor2{0x10};
inline constexpr uint32_t kDivisorSelect = 1u << 31;  // without it the divisor counts twice

// It comes once, for the next rising edge of the frame pin after that has been enabled.
inline constexpr uint32_t kFrameInterrupt = 150;

// For "VsyncHook.dll", whose handler makes the clock change that the shared region describes.
struct FrameHookSetup {
  uint32_t system_interrupt;  // to be raised when it has
  uint32_t reserved[7];
};
static_assert(sizeof(FrameHookSetup) == 32);

}  // namespace processor::display
