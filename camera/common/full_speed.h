#pragma once

#include "directdsv.h"

namespace camera {

// Runs the processor at its full speed for as long as it lives, and then in the mode that it had before.
class FullSpeed {
 public:
  FullSpeed() {
    DSVGetCPUMode(&mode_before_);
    DSVSetCPUMode(DSV_CPU_HIGH);
  }
  FullSpeed(const FullSpeed&) = delete;
  FullSpeed& operator=(const FullSpeed&) = delete;
  ~FullSpeed() { DSVSetCPUMode(mode_before_); }

 private:
  int32_t mode_before_ = 0;
};

}  // namespace camera
