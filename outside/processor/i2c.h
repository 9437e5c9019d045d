// The registers of the processor's I2C units, of which one serves the camera and one the core-voltage regulator.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::i2c {

inline constexpr uint32_t kUnitSize = 36;

inline constexpr os::Register32 kBusMonitor{0x00};
inline constexpr uint32_t kDataLineHigh = 1 << 0;
inline constexpr uint32_t kClockLineHigh = 1 << 1;

// With kStart, the target's address; its lowest bit asks to read.
inline constexpr os::Register32 kData{0x08};

inline constexpr os::Register32 kControl{0x10};
inline constexpr uint32_t kStart = 1 << 0;         // before this byte
inline constexpr uint32_t kStop = 1 << 1;          // after this byte
inline constexpr uint32_t kSendNak = 1 << 2;       // for the last byte that is read
inline constexpr uint32_t kTransferByte = 1 << 3;  // clears itself when the byte has moved
inline constexpr uint32_t kUnitEnable = 0x60;      // the unit and its bus clock
inline constexpr uint32_t kArbitrationWatch = 1 << 12;
inline constexpr uint32_t kUnitReset = 1 << 14;

// Writing 1 clears kTransmitEmpty, kReceiveFull and kNoAcknowledge.
inline constexpr os::Register32 kStatus{0x18};
inline constexpr uint32_t kReading = 1 << 0;
inline constexpr uint32_t kUnitBusy = 1 << 2;
inline constexpr uint32_t kTransmitEmpty = 1 << 6;
inline constexpr uint32_t kReceiveFull = 1 << 7;
inline constexpr uint32_t kNoAcknowledge = 1 << 10;

inline constexpr os::Register32 kOwnAddress{0x20};

}  // namespace processor::i2c
