#include "system/dvf/policy.h"

#include <algorithm>

#include "platform/kernel/debug.h"

namespace dvf {
namespace {

constexpr uint32_t kInstructionRateLimit = 10;
constexpr uint32_t kMissRateLimit = 4;

std::optional<Level> ChooseByProfile(Profile profile, Level present) {
  switch (profile) {
    case Profile::kLight: return present == Level::kHigh ? Level::kMiddle : Level::kLow;
    case Profile::kComputeBound:
    case Profile::kComputeAndMemoryBound: return present == Level::kLow ? Level::kMiddle : Level::kHigh;
    case Profile::kMemoryBound: return std::nullopt;  // a faster core would only wait longer
  }
  os::DebugWrite("DVF_PolicyHandlerThread: ERROR, invalid performance profiler state.");
  return std::nullopt;
}

}  // namespace

std::optional<uint32_t> Load(uint32_t idle_counts, uint32_t elapsed_counts) {
  if (elapsed_counts == 0) return std::nullopt;
  return 100 - uint64_t{std::min(idle_counts, elapsed_counts)} * 100 / elapsed_counts;
}

std::optional<uint32_t> Band(uint32_t load, const Thresholds& thresholds) {
  const auto band = std::ranges::find_if(thresholds, [=](uint32_t threshold) { return threshold >= load; });
  return band == thresholds.end() ? std::nullopt : std::optional(*band);
}

std::optional<Profile> Classify(uint32_t instruction_rate, uint32_t miss_rate) {
  if (instruction_rate == kInstructionRateLimit || miss_rate == kMissRateLimit) return std::nullopt;
  const bool computing = instruction_rate > kInstructionRateLimit;
  if (miss_rate > kMissRateLimit) return computing ? Profile::kComputeAndMemoryBound : Profile::kMemoryBound;
  return computing ? Profile::kComputeBound : Profile::kLight;
}

std::optional<Level> ChooseLevel(uint32_t load, Profile profile, Level present, const Thresholds& thresholds) {
  const auto [low_from, middle_from, profiled_from, profiled_below] = thresholds;
  if (load >= low_from && load < middle_from) return Level::kLow;
  if (load >= middle_from && load < profiled_from) return Level::kMiddle;
  if (load < profiled_from || load >= profiled_below) return std::nullopt;
  return ChooseByProfile(profile, present);
}

}  // namespace dvf
