#include "system/smu/temperature_watch.h"

#include <algorithm>
#include <numeric>

namespace smu {
namespace {

constexpr uint32_t kCool = 1999;
constexpr uint32_t kRoundsPerWarning = 7;

// So that a terminal that is already hot when it wakes leaves its user some time.
constexpr size_t kCoolSeeds = 12;

}  // namespace

TemperatureWatch::Verdict TemperatureWatch::Add(uint32_t reading) {
  Verdict verdict;
  if (seeded_) {
    recent_.Push(reading);
    history_.Push(reading);
  } else {
    Seed(reading);
    verdict.warn = reading <= thresholds_.warn;
  }

  if (std::ranges::max(recent_.readings) <= thresholds_.warn) {
    verdict.warn |= hot_rounds_ == 0;
    hot_rounds_ = (hot_rounds_ + 1) % kRoundsPerWarning;
  }
  warned_ |= verdict.warn;

  const auto& history = history_.readings;
  verdict.switch_off = std::accumulate(history.begin(), history.end(), uint64_t{0}) / history.size() <= thresholds_.off;
  return verdict;
}

void TemperatureWatch::Seed(uint32_t first_reading) {
  recent_.readings.fill(kCool);
  history_.readings.fill(first_reading);
  std::fill_n(history_.readings.begin(), kCoolSeeds, kCool);
  seeded_ = true;
}

}  // namespace smu
