// The registers and descriptors of the processor's DMA controller.
#pragma once

#include "platform/devices/hardware.h"

namespace processor::dma {

inline constexpr uint32_t kAddress = 0xA4500000;
inline constexpr uint32_t kSize = 4396;
inline constexpr uint32_t kChannels = 32;

// Writing 1 clears each of kInterrupts.
constexpr os::Register32 Status(uint32_t channel) { return {4 * channel}; }
inline constexpr uint32_t kBusError = 1 << 0;
inline constexpr uint32_t kInterrupts = 0x7;
inline constexpr uint32_t kEndOfChain = 1 << 3;  // the channel is not running
inline constexpr uint32_t kRequestPending = 1 << 8;
inline constexpr uint32_t kNoDescriptorFetch = 1 << 30;
inline constexpr uint32_t kRun = 1u << 31;

constexpr os::Register32 DescriptorAddress(uint32_t channel) { return {0x200 + 16 * channel}; }

// Which channel serves the first FIFO of the capture interface.
inline constexpr os::Register32 kCaptureRequestMap{0x1110};
inline constexpr uint32_t kMappedChannel = 0x1F;
inline constexpr uint32_t kMapValid = 0x80;

// All addresses are physical.
struct Descriptor {
  static constexpr uint32_t kLast = 1;  // in `next`

  static constexpr uint32_t kLength = 0x1FFF;
  static constexpr uint32_t kBurst16 = 0x20000;
  static constexpr uint32_t kBurst32 = 0x30000;
  static constexpr uint32_t kFromDevice = 0x60000000;  // the source sets the pace, and only the target advances

  uint32_t next;
  uint32_t source;
  uint32_t target;
  uint32_t command;
};
static_assert(sizeof(Descriptor) == 16);

}  // namespace processor::dma
