#pragma once

#include <optional>
#include <span>
#include <vector>

#include "enhance/lumastack/accumulator.h"

namespace lumastack {

// The pairs that stand for the picture in every statistic: each fourth pixel of each fourth row, leaving out a tenth
// at each edge.
std::vector<PixelPair> SampleGrid(const Accumulator& sum);

// Makes `table` the histogram of `value(sample)`. Values outside the table's levels are not counted.
template <typename Value>
void CountLevels(std::span<const PixelPair> samples, WorkTable& table, Value value) {
  table.fill(0);
  for (const PixelPair& sample : samples) {
    const int level = value(sample);
    if (level >= 0 && level < kTableLevels) ++table[level];
  }
}

// Makes `table` the histogram of the samples' first luma, and returns the mean of those counted, or 0.
int LumaHistogram(std::span<const PixelPair> samples, WorkTable& table);

struct LevelRange {
  int low;
  int high;
};

// The lowest level at or below which more than `count` samples lie, if any.
std::optional<int> LevelAbove(const WorkTable& histogram, int count);

// The levels at which the count from the bottom passes `low_count` and that from the top passes `high_count`. Where
// the count is never passed, the level is that end of the table.
LevelRange FindPercentiles(const WorkTable& histogram, int low_count, int high_count);

// `percent` of `total`, rounded toward zero; never negative.
int PercentOf(size_t total, float percent);

}  // namespace lumastack
