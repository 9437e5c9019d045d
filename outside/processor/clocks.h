// The registers of the processor's clock manager and OS timer.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::clocks {

inline constexpr uint32_t kAddress = 0xA5800000;
inline constexpr uint32_t kSize = 1024;

// Takes effect at the next kControlChangeClock.
inline constexpr os::Register32 kConfiguration{0x00};
inline constexpr uint32_t kRunMultiplier = 0x1F;  // of the 13 MHz reference
inline constexpr uint32_t kTurboMultiplierShift = 7;
inline constexpr uint32_t kTurboMultiplier = 0xF << kTurboMultiplierShift;  // twice the factor
inline constexpr uint32_t kAlternateMemoryClock = 1 << 25;
inline constexpr uint32_t kSlowDisplayAt26MHz = 1 << 27;
inline constexpr uint32_t kPeripheralPllOff = 1 << 30;
inline constexpr uint32_t kCorePllOff = 1u << 31;

inline constexpr os::Register32 kEnables{0x04};
inline constexpr uint32_t kI2cClock = 1 << 14;
inline constexpr uint32_t kPowerI2cClock = 1 << 15;
inline constexpr uint32_t kCaptureClock = 1 << 24;

// The multipliers and the two "off" bits of the configuration that is in effect.
inline constexpr os::Register32 kStatus{0x0C};

// The kernel control code that changes the clock. Its input is one word of these bits.
inline constexpr uint32_t kControlChangeClock = 0x01013ED0;
inline constexpr uint32_t kTurbo = 1 << 0;
inline constexpr uint32_t kChangeFrequency = 1 << 1;
inline constexpr uint32_t kFastBus = 1 << 3;

}  // namespace processor::clocks

namespace processor::timer {

inline constexpr uint32_t kAddress = 0xA4F00000;
inline constexpr uint32_t kSize = 1024;

inline constexpr os::Register32 kCount{0x10};
inline constexpr uint32_t kCountsPerMillisecond = 3250;

}  // namespace processor::timer
