// The board's registers that concern power.
#pragma once

#include "platform/devices/hardware.h"

// The power-sequence controller.
namespace smu::controller {

inline constexpr uint32_t kAddress = 0xB6600200;
inline constexpr uint32_t kSize = 100;

inline constexpr os::Register32 kFilterControl{0x10};
inline constexpr os::Register32 kTimingControl{0x14};
inline constexpr os::Register32 kCauseControl{0x18};
inline constexpr os::Register32 kPowerStateControl{0x28};

inline constexpr os::Register32 kStatus{0x34};
inline constexpr uint32_t kLowVoltage3 = 0x10;
inline constexpr uint32_t kLowVoltage25 = 0x20;
inline constexpr uint32_t kLowVoltage2 = 0x80;
inline constexpr uint32_t kBatteryCoverOpen = 0x200;
inline constexpr uint32_t kInCradle = 0x2000;

inline constexpr os::Register32 kAuxiliaryControl{0x3C};

inline constexpr os::Register32 kAcknowledge{0x40};  // writing a cause's bit clears it
inline constexpr os::Register32 kInterruptEnable{0x44};
inline constexpr os::Register32 kPending{0x48};
inline constexpr uint32_t kPowerFailing = 0x1;
inline constexpr uint32_t kInhibited = 0x2;  // kStatus tells why
inline constexpr uint32_t kResetSwitch = 0x4;
inline constexpr uint32_t kCradleEntered = 0x2000;

inline constexpr os::Register32 kReset{0x50};
inline constexpr uint32_t kResetBoard = 2;

// The wake-disable bits, and the cause of the last suspend.
inline constexpr os::Register32 kWakeControl{0x60};
inline constexpr uint32_t kSuspendCauseShift = 16;
inline constexpr uint32_t kSuspendCause = 0xFF << kSuspendCauseShift;

}  // namespace smu::controller

namespace smu::board_status {

inline constexpr uint32_t kAddress = 0xB6600700;
inline constexpr uint32_t kSize = 108;

inline constexpr os::Register32 kStatus{0x10};

}  // namespace smu::board_status

namespace smu::key_controller {

inline constexpr uint32_t kAddress = 0xB6600A00;
inline constexpr uint32_t kSize = 60;

// How long a key must be held to wake the terminal.
inline constexpr os::Register32 kPowerKeyHold{0x10};
inline constexpr os::Register32 kTriggerHold{0x14};
inline constexpr uint32_t kHoldTime = 0x7;
inline constexpr uint32_t kHoldOverride = 0x8;

inline constexpr os::Register32 kKeys{0x24};
inline constexpr uint32_t kPowerKeyDown = 0x1;

}  // namespace smu::key_controller
