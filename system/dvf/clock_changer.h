#pragma once

#include "system/dvf/frame_sync.h"

namespace dvf {

struct OperatingPoint {
  uint32_t run_multiplier;    // of the 13 MHz reference
  uint32_t turbo_multiplier;  // twice the factor
  bool fast_bus;
  bool turbo;
  bool alternate_memory_clock;
  uint8_t voltage;  // the regulator's code
};

// Puts the clock of an operating point into effect, with the display and the debug port following it.
class ClockChanger {
 public:
  ClockChanger(const Hardware& hardware, const FrameSync& frames) : hardware_(hardware), frames_(frames) {}

  void Apply(const OperatingPoint& point, bool between_frames);

 private:
  uint32_t Configure(const OperatingPoint& point) const;
  void Publish(const OperatingPoint& point, uint32_t configuration, bool step_down) const;
  void ChangeNow(bool step_down) const;
  void DrainDebugPort() const;
  void SetDebugPortDivisor(uint32_t divisor) const;

  const Hardware& hardware_;
  const FrameSync& frames_;
  bool peripheral_pll_was_off_ = false;
};

}  // namespace dvf
