#pragma once

#include <functional>
#include <map>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"

namespace sim {

// A block of 32-bit registers that keep what is written to them, but for those that its model has given a behaviour.
// Behaviours are set up before the block is claimed, and run without its lock.
class RegisterBlock final : public board::BusDevice {
 public:
  // Writes appear in the board's trace under `name`.
  explicit RegisterBlock(std::string_view name) : name_(name) {}

  void Claim(uint32_t address, uint32_t size) { board::ClaimRegisters({address}, size, *this); }

  // What a read gives, in place of the kept value.
  void OnRead(uint32_t offset, std::function<uint32_t()> read) { readers_[offset] = std::move(read); }
  // What a write does, besides being kept.
  void OnWrite(uint32_t offset, std::function<void(uint32_t)> written) { writers_[offset] = std::move(written); }

  // The model's own access to the kept values.
  uint32_t Get(uint32_t offset) const;
  void Set(uint32_t offset, uint32_t value);
  void Modify(uint32_t offset, uint32_t clear, uint32_t set);

  uint32_t Read(uint32_t offset, uint32_t width) override;
  void Write(uint32_t offset, uint32_t width, uint32_t value) override;

 private:
  const std::string_view name_;
  std::map<uint32_t, std::function<uint32_t()>> readers_;
  std::map<uint32_t, std::function<void(uint32_t)>> writers_;
  mutable os::CriticalSection section_;
  std::map<uint32_t, uint32_t> values_;
};

}  // namespace sim
