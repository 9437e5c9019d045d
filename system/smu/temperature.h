#pragma once

#include <atomic>

#include "system/smu/power_board.h"

namespace smu {

// Warns the user of overheating, and in the end suspends the terminal.
class TemperatureGuard {
 public:
  explicit TemperatureGuard(const PowerBoard& board) : board_(board) {}

  // The body of a thread.
  void Serve();

  // The readings from before a suspend no longer count.
  void PowerUp() { start_afresh_ = true; }

 private:
  const PowerBoard& board_;
  std::atomic<bool> start_afresh_ = false;
};

}  // namespace smu
