#include "system/dvf/display_divisor.h"

#include <algorithm>

#include "outside/processor/clocks.h"

namespace dvf {
namespace {

constexpr uint32_t kReferenceClock = 1300;
constexpr uint32_t kFramesPerSecond = 60;
constexpr uint32_t kLargestDivisor = 255;

// The multipliers from which on the display gets a half and a quarter of the run clock.
constexpr uint32_t kHalvedFrom = 8;
constexpr uint32_t kQuarteredFrom = 17;

}  // namespace

uint32_t DisplayClock(uint32_t configuration) {
  using namespace processor::clocks;
  if (configuration & kCorePllOff) return configuration & kSlowDisplayAt26MHz ? 2 * kReferenceClock : kReferenceClock;
  const uint32_t multiplier = configuration & kRunMultiplier;
  return multiplier * kReferenceClock / (multiplier < kHalvedFrom ? 1 : multiplier < kQuarteredFrom ? 2 : 4);
}

DisplayDivisor DivisorFor(uint32_t display_clock, uint64_t frame_size) {
  const uint32_t clocks = display_clock * kFramesPerSecond;
  auto quotient = static_cast<uint32_t>(clocks / frame_size);
  // The controller divides by one more than it is told, which otherwise does the rounding up.
  if (clocks % frame_size == 0 && quotient > 1) --quotient;

  if (quotient <= kLargestDivisor) return {std::max(quotient, 1u), true};
  return {std::min(quotient / 2, kLargestDivisor), false};
}

}  // namespace dvf
