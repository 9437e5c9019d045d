// The processor's clock manager, with the kernel's service that changes the clock.
#pragma once

#include <atomic>

#include "platform/devices/board.h"
#include "sim/board/register_block.h"

namespace sim {

class ClockManager : public board::Model {
 public:
  static ClockManager& Get() { return board::Find<ClockManager>("clocks"); }

  explicit ClockManager(std::string_view name);

  // Whether a unit's clock runs, by its bit of processor::clocks::kEnables.
  bool Enabled(uint32_t clock) const;
  uint32_t CoreKilohertz() const;

  void Start() override;

 private:
  void Change(uint32_t request);

  RegisterBlock registers_{"clocks"};
  std::atomic<uint32_t> in_effect_ = 0;
  std::atomic<bool> turbo_ = false;
};

}  // namespace sim
