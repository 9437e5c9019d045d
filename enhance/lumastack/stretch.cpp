/*
 * Stretches the contrast of red, green and blue without converting the picture to RGB. It measures
 * a percentile range for each channel on the sample grid, turns the ranges into gains and offsets,
 * and folds these with both colour conversions into one integer transform of Y, U and V. That
 * transform then runs over the whole sum. When StretchHistogram returns false the sum is
 * unchanged, though the work table may have been overwritten.
 */
#include "enhance/lumastack/stretch.h"

#include <algorithm>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/colour.h"
#include "enhance/lumastack/histogram.h"

namespace lumastack {
namespace {

constexpr uint8_t kCommonStretch = 1;
constexpr int kGainBits = 8;
constexpr int kUnity = 1 << kGainBits;

// NaN fails both comparisons and so is refused as well.
bool IsPercentage(float value) { return value >= 0 && value <= 100; }

Rgb<LevelRange> MeasureChannels(const Accumulator& sum, WorkTable& table, const EnhanceParams& params) {
  const std::vector samples = SampleGrid(sum);
  const int neutral = sum.Neutral();
  // The channels share one table, so each range is read before the next channel is counted.
  const auto measure = [&](int Rgb<int>::*channel) {
    CountLevels(samples, table,
                [=](PixelPair pair) { return ToRgb(pair.y0, pair.u - neutral, pair.v - neutral).*channel; });
    return FindPercentiles(table, PercentOf(samples.size(), params.HistMinimum),
                           PercentOf(samples.size(), params.HistMax));
  };
  return {measure(&Rgb<int>::red), measure(&Rgb<int>::green), measure(&Rgb<int>::blue)};
}

Rgb<LevelRange> ChooseRanges(Rgb<LevelRange> ranges, int frames, const EnhanceParams& params) {
  // These are references into the local copy, so changing `darkest` changes the ranges that are
  // returned.
  auto& [red, green, blue] = ranges;
  LevelRange& darker = green.low < blue.low ? green : blue;
  LevelRange& darkest = red.low < darker.low ? red : darker;
  if (IsHighGain(params)) darkest.low /= frames;

  if (params.StretchType == kCommonStretch) {
    const LevelRange common{darkest.low, std::max({red.high, green.high, blue.high})};
    return {common, common, common};
  }
  for (LevelRange* range : {&red, &green, &blue}) {
    if (range != &darkest) range->low -= darkest.low;
  }
  return ranges;
}

// One of Y, U and V after the stretch, as a sum over all three before it, in 1/256.
struct Mix {
  int y;
  int u;
  int v;
  int offset;

  int Of(int luma, int u_value, int v_value) const {
    return (y * luma + u * u_value + v * v_value + offset) >> kGainBits;
  }
};

struct YuvStretch {
  Mix y;
  Mix u;
  Mix v;
};

// The way to RGB, the stretch there and the way back, multiplied out. The offsets are doubled.
YuvStretch InYuv(Rgb<int> gain, Rgb<int> offset) {
  // The luma weights add up to 256 and those of each chroma to 0. Equal gains of 256 therefore
  // yield exactly the identity: 256 for each value's own factor and 0 for the others.
  const auto to_y = [](Rgb<int> c) { return 77 * c.red + 150 * c.green + 29 * c.blue; };
  const auto to_u = [](Rgb<int> c) { return -43 * c.red - 85 * c.green + 128 * c.blue; };
  const auto to_v = [](Rgb<int> c) { return 128 * c.red - 107 * c.green - 21 * c.blue; };
  const auto [red, green, blue] = gain;
  // The offsets come in doubled and the weights are in 1/256, so halving leaves them in 1/256, as
  // Mix adds them before its shift.
  return {
      .y = {to_y(gain) >> 8, ((blue - green) * 52) >> 8, ((red - green) * 107) >> 8, to_y(offset) >> 1},
      .u = {to_u(gain) >> 8, (227 * blue + 29 * green) >> 8, ((green - red) * 61) >> 8, to_u(offset) >> 1},
      .v = {to_v(gain) >> 8, ((green - blue) * 37) >> 8, (179 * red + 77 * green) >> 8, to_v(offset) >> 1},
  };
}

LUMA_VECTORISED void Apply(YuvStretch stretch, Accumulator& sum) {
  const int neutral = sum.Neutral();
  const int largest = sum.Largest();
  const auto limit = [largest](int value) { return static_cast<uint16_t>(Clamp(value, 0, largest)); };
  for (PixelPair& pair : sum.pairs()) {
    const int u = pair.u - neutral;
    const int v = pair.v - neutral;
    const int y0 = stretch.y.Of(pair.y0, u, v);
    const int y1 = stretch.y.Of(pair.y1, u, v);
    // A highlight that has burnt out is white, whichever channel went first.
    const int keeps_colour = y0 < largest ? 1 : 0;
    // Both chroma values are worked out with the first luma, as the pair shares them; the second
    // luma affects only itself.
    pair = {limit(neutral + keeps_colour * stretch.u.Of(pair.y0, u, v)), limit(y0),
            limit(neutral + keeps_colour * stretch.v.Of(pair.y0, u, v)), limit(y1)};
  }
}

}  // namespace

bool StretchHistogram(Accumulator& sum, WorkTable& table, const EnhanceParams& params) {
  if (!IsPercentage(params.HistMinimum) || !IsPercentage(params.HistMax)) return false;
  const auto [red, green, blue] = ChooseRanges(MeasureChannels(sum, table, params), sum.frames(), params);
  // An empty or reversed range would make the gain divide by zero or turn negative.
  if (red.low >= red.high || green.low >= green.high || blue.low >= blue.high) return false;

  const int target = params.YRange != 0 ? params.YRange * sum.Level() : sum.FullScale() * 7 / 10;
  const auto gain = [&](LevelRange range) {
    // The cap is one unity for each frame in the sum. A range from 1000 to 3000 with a target of
    // 8000 asks for 1024, or four times, but two frames allow only 512.
    return std::min(target * kUnity / (range.high - range.low), sum.frames() * kUnity);
  };
  // Shifting one bit less than the gain's 8 keeps half units: a low of 100 at gain 512 gives
  // -51200 >> 7 = -400, twice the offset of -200.
  const auto doubled_offset = [&](LevelRange range) { return -(range.low * gain(range)) >> (kGainBits - 1); };
  Apply(InYuv({gain(red), gain(green), gain(blue)}, {doubled_offset(red), doubled_offset(green), doubled_offset(blue)}),
        sum);
  return true;
}

}  // namespace lumastack
