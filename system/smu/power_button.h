#pragma once

#include <atomic>

#include "system/smu/power_board.h"

namespace smu {

// A long press suspends the terminal or, while a program has locked that, is announced to all windows instead.
class PowerButton {
 public:
  explicit PowerButton(const PowerBoard& board) : board_(board) {}

  // The body of a thread.
  void Serve();

  void SetLocked(bool locked) { locked_ = locked; }
  bool locked() const { return locked_; }

  // The press that has woken the terminal must not switch it off again, so the key is ignored for a while.
  void PowerUp();

 private:
  void HandlePress();
  bool HeldLongEnough() const;
  void AnnounceVirtualOff();
  void WatchKey(const os::Event& pressed);
  void TimeReadiness();

  const PowerBoard& board_;
  std::atomic<bool> locked_ = false;
  std::atomic<bool> not_ready_ = false;
  std::atomic<bool> virtually_off_ = false;
  std::atomic<bool> announced_this_press_ = false;
  const os::Event watcher_armed_;
  const os::Event resumed_;
};

}  // namespace smu
