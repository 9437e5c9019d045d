// The processor's smaller units.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::power_manager {

inline constexpr uint32_t kAddress = 0xA5400000;
inline constexpr uint32_t kSize = 1024;

inline constexpr os::Register32 kConfiguration{0x1C};
inline constexpr uint32_t kPowerI2cEnable = 0x40;

// Where the registers of the regulator's I2C unit begin.
inline constexpr uint32_t kI2cUnit = 0x180;

}  // namespace processor::power_manager

namespace processor::memory {

inline constexpr uint32_t kAddress = 0xA4300000;
inline constexpr uint32_t kSize = 104;

inline constexpr os::Register32 kRefreshControl{0x04};
inline constexpr uint32_t kRefreshInterval = 0xFFF;

inline constexpr os::Register32 kLowPowerMode{0x58};

}  // namespace processor::memory

namespace processor::debug_port {

inline constexpr uint32_t kAddress = 0xA4600000;
inline constexpr uint32_t kSize = 32;

// While kDivisorAccess is set.
inline constexpr os::Register32 kDivisorLow{0x00};
inline constexpr os::Register32 kDivisorHigh{0x04};

inline constexpr os::Register32 kLineControl{0x0C};
inline constexpr uint32_t kDivisorAccess = 0x80;

inline constexpr os::Register32 kLineStatus{0x14};
inline constexpr uint32_t kTransmitterEmpty = 0x40;

}  // namespace processor::debug_port

// The kernel shows these coprocessor registers to drivers as a block.
namespace processor::performance_monitor {

inline constexpr uint32_t kAddress = 0xA5F00000;
inline constexpr uint32_t kSize = 16;

inline constexpr os::Register32 kControl{0x00};
inline constexpr uint32_t kEnable = 1 << 0;
inline constexpr uint32_t kResetEventCounters = 1 << 1;
inline constexpr uint32_t kResetCycleCounter = 1 << 2;

// A byte for each counter.
inline constexpr os::Register32 kEventSelect{0x04};
inline constexpr uint32_t kInstructionExecuted = 0x07;
inline constexpr uint32_t kDataCacheMiss = 0x0B;

inline constexpr os::Register32 kCounter0{0x08};
inline constexpr os::Register32 kCounter1{0x0C};

}  // namespace processor::performance_monitor
