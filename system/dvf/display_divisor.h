#pragma once

#include <cstdint>

namespace dvf {

struct DisplayDivisor {
  uint32_t value;
  bool select;  // without it the value counts twice

  bool operator==(const DisplayDivisor&) const = default;
};

// The display controller's clock, in units of 10 kHz, under a clock configuration.
uint32_t DisplayClock(uint32_t configuration);

// The divisor that keeps the display at 60 frames a second. `frame_size` is the panel's constant, and not 0.
DisplayDivisor DivisorFor(uint32_t display_clock, uint64_t frame_size);

}  // namespace dvf
