// How the camera module and its LED are wired to the board.
#pragma once

#include "outside/processor/gpio.h"

namespace camera_port {

inline constexpr uint32_t kI2cUnitAddress = 0xA4800000;
inline constexpr uint8_t kSensorAddress = 0x78;

// The kernel's handler raises the interrupt at a falling edge of the pin. Acknowledging it switches the pin's edge
// detection on.
inline constexpr processor::gpio::Pin kVsyncPin{56};
inline constexpr uint32_t kVsyncInterrupt = 37;

inline constexpr uint32_t kPictureMemoryAddress = 0xA3BC1000;
inline constexpr uint32_t kPictureMemorySize = 0x2A8000;

// The board's control registers.
inline constexpr uint32_t kControlAddress = 0xB6600800;
inline constexpr uint32_t kControlSize = 512;

inline constexpr os::Register32 kCameraControl{0x154};
inline constexpr uint32_t kCameraEnable = 1 << 0;
inline constexpr uint32_t kIlluminationEnable = 1 << 1;
inline constexpr uint32_t kCameraRelease = 1 << 3;  // from reset

inline constexpr os::Register32 kCameraSupply{0x158};
inline constexpr uint32_t kSupplyOn = 1 << 0;

// The LED hangs on the second channel of the processor's PWM unit.
inline constexpr processor::gpio::Pin kIlluminationPin{79};
inline constexpr uint32_t kPwmFunction = 3;

inline constexpr uint32_t kPwmAddress = 0xA5000000;
inline constexpr uint32_t kPwmSize = 28;
inline constexpr os::Register32 kPwmPrescaler{0x10};
inline constexpr os::Register32 kPwmDuty{0x14};
inline constexpr os::Register32 kPwmPeriod{0x18};

}  // namespace camera_port
