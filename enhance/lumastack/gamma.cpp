/*
 * Brightens the summed picture with a gamma curve on red, green and blue, and then reshapes its
 * colour strength with a second curve on the chroma. Both are look-up tables built in the same
 * work table, which also serves the histogram behind the automatic gamma. Each curve must
 * therefore be applied before the next one is built. ApplyGamma keeps to that order and leaves the
 * gamma it settled on in the parameters.
 */
#include "enhance/lumastack/gamma.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/colour.h"
#include "enhance/lumastack/histogram.h"

namespace lumastack {
namespace {

constexpr float kTargetBrightness = 0.7F;  // where the automatic gamma would like the mean luma
constexpr float kMinGamma = 1.5F;
constexpr float kMaxGamma = 1.8F;
constexpr float kEasingPerGainStep = 0.02F;
constexpr int kToeLevels = 6;

constexpr uint8_t kChromaCurveOn = 1;
constexpr UVGammaTable kBuiltInChromaCurve{
    .MinusBreakpoints = {-2, -10, -20, -35, -70, -110},
    .PlusBreakpoints = {7, 10, 20, 35, 70, 110},
    .MinusSlopes = {1.0F, 2.0F, 1.4F, 1.1F, 1.0F, 0.8F, 0.6F},
    .PlusSlopes = {1.0F, 2.0F, 1.5F, 1.2F, 1.0F, 0.8F, 0.6F},
};
static_assert(sizeof(UVGammaTable) == 68);
constexpr size_t kBreakpoints = std::size(kBuiltInChromaCurve.MinusBreakpoints);

// Solves brightness^(1 / gamma) = 0.7 for gamma. A mean at 0.55 of full scale gives about 1.68,
// while 0.5 would give 1.94 and is held at 1.8. The two early returns keep out the means whose
// logarithm is infinite or zero.
float GammaForMean(int mean, int full_scale) {
  if (mean == 0) return kMaxGamma;
  if (mean >= full_scale) return kMinGamma;
  const double brightness = static_cast<double>(mean) / full_scale;
  const auto exponent = static_cast<float>(std::log(double{kTargetBrightness}) / std::log(brightness));
  return Clamp(1 / exponent, kMinGamma, kMaxGamma);
}

float AutomaticGamma(const EnhanceParams& params, const Accumulator& sum, WorkTable& table) {
  const float gamma = GammaForMean(LumaHistogram(SampleGrid(sum), table), sum.FullScale());
  if (!IsHighGain(params)) return gamma;
  // The more the sensor has amplified, the more noise a steep curve would lift out of the shadows.
  const int gain_steps = params.SensorGainA + params.SensorGainB - (kQuietGainA + kQuietGainB);
  // Each gain step takes off 2 % of what lies above 1.5: from 1.8, ten steps lead to 1.74 and
  // fifty to 1.5. More steps go lower still, and a result that is no longer positive is replaced
  // by 1, which means no curve.
  const float eased = gamma - static_cast<float>(gain_steps) * (gamma - kMinGamma) * kEasingPerGainStep;
  return eased > 0 ? eased : 1;
}

// A row goes through three loops, since the look-ups would keep the arithmetic around them from being vectorised.
// Between them it is held as planes: red, green and blue of the even pixels, then of the odd ones.
constexpr ptrdiff_t kMaxPairs = kVga.width / 2;
using RgbRow = std::array<Rgb<std::array<uint16_t, kMaxPairs>>, 2>;

// Both pixels of a pair share one u and v. Clamping matters beyond the colours, as LookUpRow uses
// these values as indices.
LUMA_VECTORISED void SplitRow(const PixelPair* __restrict pairs, int count, int largest, RgbRow& __restrict row) {
  const int neutral = (largest + 1) / 2;
  for (int i = 0; i < count; ++i) {
    const auto store = [&](auto& planes, int luma) {
      const Rgb colour = ToRgb(luma, pairs[i].u - neutral, pairs[i].v - neutral);
      planes.red[i] = static_cast<uint16_t>(Clamp(colour.red, 0, largest));
      planes.green[i] = static_cast<uint16_t>(Clamp(colour.green, 0, largest));
      planes.blue[i] = static_cast<uint16_t>(Clamp(colour.blue, 0, largest));
    };
    store(row[0], pairs[i].y0);
    store(row[1], pairs[i].y1);
  }
}

void LookUpRow(const WorkTable& curve, int count, RgbRow& row) {
  for (auto& [red, green, blue] : row) {
    for (int i = 0; i < count; ++i) {
      red[i] = curve[red[i]];
      green[i] = curve[green[i]];
      blue[i] = curve[blue[i]];
    }
  }
}

LUMA_VECTORISED void JoinRow(const RgbRow& __restrict row, int count, int largest, PixelPair* __restrict pairs) {
  const int neutral = (largest + 1) / 2;
  const auto limit = [largest](int value) { return static_cast<uint16_t>(Clamp(value, 0, largest)); };
  for (int i = 0; i < count; ++i) {
    const Rgb<int> first{row[0].red[i], row[0].green[i], row[0].blue[i]};
    const Rgb<int> second{row[1].red[i], row[1].green[i], row[1].blue[i]};
    const uint16_t y0 = limit(ToLuma(first));
    // The pair's new chroma comes from the first pixel alone; the second contributes only its
    // luma.
    pairs[i] = {limit(neutral + (first.blue - y0) / 2), y0, limit(neutral + 5 * (first.red - y0) / 4),
                limit(ToLuma(second))};
  }
}

void ApplyGammaCurve(const WorkTable& curve, Accumulator& sum) {
  // Has room for 320 pairs, the width of the largest frame that is accepted.
  RgbRow row;
  for (int y = 0; y < sum.size().height; ++y) {
    SplitRow(sum.Row(y), sum.pairs_per_row(), sum.Largest(), row);
    LookUpRow(curve, sum.pairs_per_row(), row);
    JoinRow(row, sum.pairs_per_row(), sum.Largest(), sum.Row(y));
  }
}

int Magnitude(int u, int v) { return static_cast<int>(std::sqrt(u * u + v * v)); }

// Scales u and v by one common factor, which changes the strength of a colour but hardly its hue.
// If the curve turns a radius of 35 into 49, then u = 30 becomes 42 and v = 40 becomes 56.
void ApplyChromaCurve(const WorkTable& curve, Accumulator& sum) {
  const int neutral = sum.Neutral();
  const int corner = Magnitude(neutral, neutral);
  const auto limit = [largest = sum.Largest()](int value) { return static_cast<uint16_t>(Clamp(value, 0, largest)); };
  for (PixelPair& pair : sum.pairs()) {
    const int u = pair.u - neutral;
    const int v = pair.v - neutral;
    // Scaled so that the far corner of the chroma square lands at `neutral`, the edge of the
    // curve. Only colours with both u and v negative read the lower half; there `curved` and
    // `radius` are normally both negative, so the signs cancel below.
    const int radius = neutral * Magnitude(u, v) / corner * (u < 0 && v < 0 ? -1 : 1);
    // Greys have no direction to scale along, and the radius is a divisor below.
    if (radius == 0) continue;
    const int curved = curve[Clamp(neutral + radius, 0, kTableLevels - 1)] - neutral;
    pair.u = limit(neutral + curved * u / radius);
    pair.v = limit(neutral + curved * v / radius);
  }
}

}  // namespace

// Starts the power curve a little to the right of zero, where it is less steep, then shifts and
// stretches the result to begin at black again. At full scale 256 and gamma 1.8 the toe is 6 and
// `black` is 31, so the remaining 225 levels are stretched by 256 / 225.
void GammaCurve(float gamma, WorkTable& table, int full_scale) {
  const int toe = full_scale / 256 * kToeLevels;
  const int span = full_scale + toe;
  const auto power = [full_scale, exponent = 1.0 / gamma](double share) {
    return full_scale * std::pow(share, exponent);
  };
  // However flat the curve, something is left of it above the toe.
  const int black =
      std::min(static_cast<int>(power(static_cast<float>(toe) / static_cast<float>(span))), full_scale - 1);
  // The cap on `black` keeps this divisor at 1 or more.
  const float regain = static_cast<float>(full_scale) / static_cast<float>(full_scale - black);

  // Level 0 and the entries from full_scale on keep this zero.
  table.fill(0);
  for (int level = 1; level < full_scale; ++level) {
    table[level] = Truncate<uint16_t>((power(static_cast<double>(level + toe) / span) - black) * regain);
  }
}

// Walks outwards from the centre, once down and once up, adding the slope of the current piece at
// every entry. At full scale 1024 a level counts as 4 entries, so the built-in breakpoint 7 lies
// at 512 + 28 = 540. Both walks write the centre entry, and the upward one has the last word.
void ChromaCurve(WorkTable& table, int full_scale, const UVGammaTable* curve) {
  const UVGammaTable& shape = curve != nullptr ? *curve : kBuiltInChromaCurve;
  const int centre = full_scale / 2;
  const int level = full_scale / 256;
  std::iota(table.begin(), table.begin() + kTableLevels, 0);

  auto value = static_cast<float>(centre);
  int position = centre;
  for (size_t piece = 0; piece <= kBreakpoints; ++piece) {
    // The last piece has no breakpoint and runs on to the end of the table; -1 lets it include
    // entry 0.
    const int end = piece < kBreakpoints ? centre + level * shape.MinusBreakpoints[piece] : -1;
    for (; position > end; --position) {
      value = std::max(value - shape.MinusSlopes[piece], 0.0F);
      table[position] = Truncate<uint16_t>(value);
    }
  }

  value = static_cast<float>(centre);
  position = centre;
  for (size_t piece = 0; piece <= kBreakpoints; ++piece) {
    const int end = piece < kBreakpoints ? centre + level * shape.PlusBreakpoints[piece] : kTableLevels;
    for (; position < end; ++position) {
      value = std::min(value + shape.PlusSlopes[piece], static_cast<float>(full_scale - 1));
      table[position] = Truncate<uint16_t>(value);
    }
  }
}

void ApplyGamma(EnhanceParams& params, Accumulator& sum, WorkTable& table) {
  // NaN, zero and negative values ask for the automatic gamma. The choice is stored, so a later
  // call with the same parameters reuses it.
  if (std::isnan(params.GammaParam) || params.GammaParam <= 0) params.GammaParam = AutomaticGamma(params, sum, table);
  if (params.GammaParam != 1) {
    GammaCurve(params.GammaParam, table, sum.FullScale());
    ApplyGammaCurve(table, sum);
  }
  if (params.UVGamma == kChromaCurveOn) {
    ChromaCurve(table, sum.FullScale(), params.UVGammaCurve);
    ApplyChromaCurve(table, sum);
  }
}

}  // namespace lumastack
