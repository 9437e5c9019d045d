// The registers of the processor's Quick Capture Interface (QCI), which takes the camera's pixels into three FIFOs.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::capture {

inline constexpr uint32_t kAddress = 0xB6700000;
inline constexpr uint32_t kSize = 60;

inline constexpr os::Register32 kControl0{0x00};
inline constexpr uint32_t kInterruptMasks = 0x3FF;
inline constexpr uint32_t kParityCheck = 1 << 27;
inline constexpr uint32_t kEnable = 1 << 28;
inline constexpr uint32_t kDmaEnable = 1u << 31;

inline constexpr os::Register32 kControl1{0x04};
inline constexpr uint32_t kColourSpace = 0x18;
inline constexpr uint32_t kRgb = 0x08;
inline constexpr uint32_t kYuv = 0x10;
inline constexpr uint32_t kPlanar = 1 << 10;  // Y, U and V each go to a FIFO of their own
inline constexpr uint32_t kLastColumnShift = 15;
inline constexpr uint32_t kLastColumn = 0x7FF << kLastColumnShift;

inline constexpr os::Register32 kControl2{0x08};  // line timing

inline constexpr os::Register32 kControl3{0x0C};
inline constexpr uint32_t kLastRow = 0x7FF;

inline constexpr os::Register32 kControl4{0x10};  // clocks and signal polarities

// Writing 1 clears a bit.
inline constexpr os::Register32 kStatus{0x14};
inline constexpr uint32_t kOverrun = 1 << 0;
inline constexpr uint32_t kEveryStatus = 0xFFFF;

inline constexpr os::Register32 kFifoControl{0x18};
inline constexpr uint32_t kFirstFifoEnable = 1 << 0;
inline constexpr uint32_t kFifoReset = 1 << 3;
inline constexpr uint32_t kHighThreshold = 1 << 4;

inline constexpr os::Register32 kTimeout{0x1C};

// As the DMA controller sees it. It holds whole pixels, or the luminance plane.
inline constexpr uint32_t kFirstFifo = 0x50000028;

}  // namespace processor::capture
