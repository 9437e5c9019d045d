// The processor's DMA controller, as far as the capture interface uses it.
#pragma once

#include <array>
#include <string>

#include "outside/processor/dma.h"
#include "platform/devices/board.h"
#include "platform/kernel/lock.h"

namespace sim {

class DmaController final : public board::BusDevice {
 public:
  struct Transfer {
    bool taken = false;     // a channel was running
    std::string complaint;  // what was wrong with its chain
  };

  // The only memory that it reaches.
  void Connect(uint32_t address, os::MutableBytes memory);

  // Moves what the capture interface's first FIFO gives along the chain of the channel that serves it.
  Transfer ServeCapture(os::Bytes data, bool bus_error);

  uint32_t Read(uint32_t offset, uint32_t width) override;
  void Write(uint32_t offset, uint32_t width, uint32_t value) override;

 private:
  struct Channel {
    uint32_t status = processor::dma::kEndOfChain;
    uint32_t descriptor = 0;
  };

  std::string WalkChain(uint32_t first, os::Bytes data) const;
  std::optional<os::MutableBytes> Memory(uint32_t address, size_t size) const;

  uint32_t memory_address_ = 0;
  os::MutableBytes memory_;
  os::CriticalSection section_;
  std::array<Channel, processor::dma::kChannels> channels_;
  uint32_t capture_map_ = 0;
};

}  // namespace sim
