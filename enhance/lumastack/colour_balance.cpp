/*
 * Measures the mean chroma of the dark and of the bright samples, draws a line through the two,
 * and subtracts that line from the chroma of each pair according to its luma. The work table holds
 * first the histogram and then one curve for each chroma, so the range must be taken from it
 * before the first curve is written.
 */
#include "enhance/lumastack/colour_balance.h"

#include <algorithm>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/histogram.h"

namespace lumastack {
namespace {

constexpr int kSamplesPerOutlier = 50;  // 2 % at each end do not count towards the range of brightness

using Chroma = uint16_t PixelPair::*;

int MeanLuma(const PixelPair& pair) { return (pair.y0 + pair.y1) / 2; }

// The mean of a group of samples.
struct Tint {
  int luma;
  int cast;  // the chroma, from neutral
};

template <typename Predicate>
std::optional<Tint> MeasureTint(std::span<const PixelPair> samples, Chroma chroma, int neutral, Predicate has_luma) {
  int count = 0;
  int luma_total = 0;
  int chroma_total = 0;
  for (const PixelPair& sample : samples) {
    if (!has_luma(MeanLuma(sample))) continue;
    ++count;
    luma_total += MeanLuma(sample);
    chroma_total += sample.*chroma;
  }
  if (count == 0) return std::nullopt;
  return Tint{luma_total / count, chroma_total / count - neutral};
}

// The cast at each luma, as signed entries. White is left as it is.
void CastCurve(Tint dark, Tint bright, int white, WorkTable& table) {
  // Entries that are not written below stay 0 and take nothing away. That covers white, and the
  // whole curve if both groups have the same luma, where the slope would divide by 0.
  table.fill(0);
  if (bright.luma == dark.luma) return;
  const float slope = static_cast<float>(bright.cast - dark.cast) / static_cast<float>(bright.luma - dark.luma);
  // The line carried on to luma 0. A cast of 20 at luma 100 and of 40 at 300 gives a slope of 0.1
  // and (4000 - 6000) / -200 = 10 here.
  const int at_black = (dark.luma * bright.cast - bright.luma * dark.cast) / (dark.luma - bright.luma);
  auto cast = static_cast<float>(at_black);
  for (int luma = 0; luma < std::min(white, kTableLevels); ++luma) {
    cast += slope;
    // A negative cast wraps round, -5 to 65531, and RemoveCast turns it back through int16_t. The
    // step through int32_t is needed because converting a negative float straight to an unsigned
    // type is undefined.
    table[luma] = static_cast<uint16_t>(static_cast<int32_t>(cast));
  }
}

void RemoveCast(Accumulator& sum, Chroma chroma, const WorkTable& curve) {
  const int largest = sum.Largest();
  for (PixelPair& pair : sum.pairs()) {
    // Above eight frames a luma can exceed the table's span; it then takes the last entry.
    const auto cast = static_cast<int16_t>(curve[std::min(MeanLuma(pair), kTableLevels - 1)]);
    pair.*chroma = static_cast<uint16_t>(Clamp(pair.*chroma - cast, 0, largest));
  }
}

}  // namespace

void BalanceColour(Accumulator& sum, WorkTable& table) {
  const std::vector samples = SampleGrid(sum);
  LumaHistogram(samples, table);
  const int outliers = static_cast<int>(samples.size()) / kSamplesPerOutlier;
  const LevelRange range = FindPercentiles(table, outliers, outliers);
  // For a range of 1000 to 4000, dark is below 2000 and bright above 3000. The outliers still
  // count in these groups.
  const int third = (range.high - range.low) / 3;
  const auto is_dark = [&](int luma) { return luma < range.low + third; };
  const auto is_bright = [&](int luma) { return luma > range.high - third; };

  for (const Chroma chroma : {&PixelPair::u, &PixelPair::v}) {
    const std::optional dark = MeasureTint(samples, chroma, sum.Neutral(), is_dark);
    const std::optional bright = MeasureTint(samples, chroma, sum.Neutral(), is_bright);
    // The groups depend on luma alone, which RemoveCast leaves as it is, so this can only happen
    // in the first pass, before anything has changed.
    if (!dark || !bright) return;
    CastCurve(*dark, *bright, sum.Largest(), table);
    RemoveCast(sum, chroma, table);
  }
}

}  // namespace lumastack
