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

  // Call it from Start. `armed` hears of every write that enables the pin's rising edge, inside that write.
  void WatchRisingEdge(Pin pin, std::function<void()> armed);
  // As the kernel does when it takes the pin's interrupt.
  void DisableRisingEdge(Pin pin);

  // What the processor has set up.
  bool Level(Pin pin) const;
  bool IsOutput(Pin pin) const;
  uint32_t Function(Pin pin) const;

  void Start() override;

 private:
  static constexpr size_t kBanks = processor::gpio::kPins / 32;

  void SetUpBank(Pin first);
  uint32_t Levels(Pin in_bank) const;

  RegisterBlock registers_{"pins"};
  mutable os::CriticalSection section_;
  std::array<uint32_t, kBanks> driven_{};
  std::array<uint32_t, kBanks> outputs_{};
  std::array<uint32_t, kBanks> edges_{};
  std::vector<std::pair<Pin, std::function<void()>>> edge_watchers_;
};

}  // namespace sim
