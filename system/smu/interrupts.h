#pragma once

#include "system/smu/power_board.h"

namespace smu {

// Turns the controller's interrupts into recorded causes and suspends, and follows the cradle.
class PowerInterrupts {
 public:
  explicit PowerInterrupts(const PowerBoard& board) : board_(board) {}

  // Each is the body of a thread.
  void Serve() const;
  void WatchCradle() const;

 private:
  void HandleFirstCause() const;
  void OnPowerFailing() const;
  void OnResetSwitch() const;
  void OnInhibited() const;
  void OnCradleEntered() const;
  bool AwaitRemoval() const;

  const PowerBoard& board_;
  const os::Event cradle_entered_ = CreateNotice(u"smu.cradle", os::ResetMode::kManual);
  const os::Event cradle_changed_ = CreateNotice(u"IOBOXEvent", os::ResetMode::kAutomatic);
};

}  // namespace smu
