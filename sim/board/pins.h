// The processor's general-purpose pins. The models of what is wired to them link sim_board.
#pragma once

#include <array>

#include "outside/processor/gpio.h"
#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "sim/board/register_block.h"

namespace sim {

class Pins : public board::Model {
 public:
  using Pin = processor::gpio::Pin;

  static Pins& Get() { return board::Find<Pins>("pins"); }

  explicit Pins(std::string_view name);

  // What the outside puts on a pin; low until then. True when the pin is an input that detects this edge, whose status
  // bit is then set: the caller raises the interrupt that belongs to it.
  bool Drive(Pin pin, bool high);

  // What the processor has set up.
  bool Level(Pin pin) const;
  bool IsOutput(Pin pin) const;
  uint32_t Function(Pin pin) const;

  void Start() override;

 private:
  static constexpr size_t kBanks = processor::gpio::kPins / 32;

  uint32_t Levels(Pin in_bank) const;

  RegisterBlock registers_{"pins"};
  mutable os::CriticalSection section_;
  std::array<uint32_t, kBanks> driven_{};
  std::array<uint32_t, kBanks> outputs_{};
  std::array<uint32_t, kBanks> edges_{};
};

}  // namespace sim
