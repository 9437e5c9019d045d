// Interrupt handlers that come in a library of their own. Only inside the device manager.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace os {

// Runs in place of the kernel's own handling of a hardware interrupt, for as long as it lives.
class ChainedHandler {
 public:
  // The library's entries. The handler returns the system interrupt to raise; "IOControl" non-zero for success.
  using Handler = uint32_t();
  using IOControl = int32_t(const uint8_t* input, uint32_t size);

  // The errors of loading the library; kEntryNotFound; kBusy: the interrupt has a handler already.
  static Result<ChainedHandler> Install(std::u16string_view library, const char* handler, uint32_t interrupt);

  ChainedHandler(ChainedHandler&& other) noexcept : interrupt_(std::exchange(other.interrupt_, std::nullopt)) {}
  ChainedHandler& operator=(ChainedHandler other) noexcept {
    std::swap(interrupt_, other.interrupt_);
    return *this;
  }
  ~ChainedHandler();

  // Passes a block to the library. kEntryNotFound; kInvalidParameter: it has refused.
  Status Control(Bytes input) const;

 private:
  explicit ChainedHandler(uint32_t interrupt) : interrupt_(interrupt) {}

  std::optional<uint32_t> interrupt_;
};

}  // namespace os

namespace board {

// For the model that causes the hardware interrupt. False when it has no handler.
bool RunChainedHandler(uint32_t interrupt);

}  // namespace board
