// From what the profiler measures to the speed that fits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace dvf {

enum class Level : uint32_t { kLow = 20, kMiddle = 11, kHigh = 12 };

// What the performance counters say of the work. The values are those of ProfileStateWord.
enum class Profile : uint32_t { kLight, kComputeBound, kMemoryBound, kComputeAndMemoryBound };

// The limits of the load's bands, in percent.
using Thresholds = std::array<uint32_t, 4>;

// In percent; nothing when no time has passed.
std::optional<uint32_t> Load(uint32_t idle_counts, uint32_t elapsed_counts);

// The first threshold that the load does not exceed.
std::optional<uint32_t> Band(uint32_t load, const Thresholds& thresholds);

// From events per kHz of the core clock; nothing when a rate lies right on its limit.
std::optional<Profile> Classify(uint32_t instruction_rate, uint32_t miss_rate);

// Nothing when the speed is to stay. A profile that does not exist is logged.
std::optional<Level> ChooseLevel(uint32_t load, Profile profile, Level present, const Thresholds& thresholds);

}  // namespace dvf
