/*
 * Reduces a summed picture to a sparse set of pixel pairs, counts their levels in the caller's
 * work table and reads percentiles back from it. The samples can be counted repeatedly, but each
 * count overwrites the table, so its percentiles must be read before the next one.
 */
#include "enhance/lumastack/histogram.h"

#include <algorithm>

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

constexpr int kGridStep = 4;
constexpr int kMarginPercent = 10;

std::optional<int> LevelBelow(const WorkTable& histogram, int count) {
  for (int level = kTableLevels - 1; level > 0; --level) {
    count -= histogram[level];
    if (count < 0) return level;
  }
  return std::nullopt;
}

}  // namespace

std::vector<PixelPair> SampleGrid(const Accumulator& sum) {
  const Size size = sum.size();
  const Point margin{size.width * kMarginPercent / 100, size.height * kMarginPercent / 100};
  // A 640 x 480 sum has margins of 64 and 48, which leaves 128 x 96 = 12288 samples. Halving the
  // pixel column below gives the index of its pair.
  const Size grid = Size{size.width - 2 * margin.x, size.height - 2 * margin.y} / kGridStep;
  std::vector<PixelPair> samples;
  samples.reserve(grid.Pixels());
  for (int row = 0; row < grid.height; ++row) {
    const PixelPair* pairs = sum.Row(margin.y + row * kGridStep);
    for (int column = 0; column < grid.width; ++column) samples.push_back(pairs[(margin.x + column * kGridStep) / 2]);
  }
  return samples;
}

int LumaHistogram(std::span<const PixelPair> samples, WorkTable& table) {
  CountLevels(samples, table, [](const PixelPair& sample) { return sample.y0; });
  int count = 0;
  int total = 0;
  for (int level = 0; level < kTableLevels; ++level) {
    count += table[level];
    total += table[level] * level;
  }
  return count == 0 ? 0 : total / count;
}

std::optional<int> LevelAbove(const WorkTable& histogram, int count) {
  for (int level = 0; level < kTableLevels; ++level) {
    // Passing takes more than `count` samples, so a count of 0 stops at the first level that holds
    // any.
    count -= histogram[level];
    if (count < 0) return level;
  }
  return std::nullopt;
}

LevelRange FindPercentiles(const WorkTable& histogram, int low_count, int high_count) {
  return {LevelAbove(histogram, low_count).value_or(0), LevelBelow(histogram, high_count).value_or(kTableLevels - 1)};
}

int PercentOf(size_t total, float percent) {
  return std::max(Truncate<int>(static_cast<float>(total) * percent * 0.01F), 0);
}

}  // namespace lumastack
