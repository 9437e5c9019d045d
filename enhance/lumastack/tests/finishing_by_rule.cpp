/*
 * Finishes one frame by plain loops, as a yardstick for the library's output. FinishOneFrameByRule
 * takes black off the bytes, turns them into entries of four units a level, and hands one Sum
 * through line correction, colour matrix, black level, shading, stretch, colour balance, gamma,
 * and sharpening on output. The order is part of the rule, since stages clamp and several measure
 * what the earlier ones left. Sum::table is scratch space: Count or LumaHistogram must fill it
 * before Percentiles reads it, and ApplyGamma reuses it for curves.
 */
#include "enhance/lumastack/tests/finishing_by_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <tuple>

namespace lumastack::test {
namespace {

// One frame: its full scale, neutral chroma and largest value.
constexpr int kFrames = 1;
// An entry holds four units a level, so a byte of 255 gives 1020 and neutral chroma of 128 gives
// 512, which is kH.
constexpr int kF = 1024 * kFrames;
constexpr int kH = kF / 2;
constexpr int kM = kF - 1;
constexpr int kLevels = 8192;

int Clamp(int value, int high) { return std::clamp(value, 0, high); }

// The entries of the sum in frame order, U, Y0, V and Y1 for each pair of pixels, and the table that the stages share.
struct Sum {
  Size size;
  std::vector<int> entries;
  std::vector<int> table = std::vector<int>(16384);

  int& U(size_t pair) { return entries[4 * pair]; }
  int& Y0(size_t pair) { return entries[4 * pair + 1]; }
  int& V(size_t pair) { return entries[4 * pair + 2]; }
  int& Y1(size_t pair) { return entries[4 * pair + 3]; }
  size_t Pairs() const { return entries.size() / 4; }

  // Each fourth pixel of each fourth row, a tenth in from each edge.
  std::vector<size_t> Grid() const {
    const int cut_x = size.width * 10 / 100;
    const int cut_y = size.height * 10 / 100;
    std::vector<size_t> pairs;
    for (int row = 0; row < (size.height - 2 * cut_y) / 4; ++row) {
      for (int column = 0; column < (size.width - 2 * cut_x) / 4; ++column) {
        // For 320 by 240 the cuts are 32 and 24, which gives 48 rows of 64 pairs. The first is (24
        // * 640 + 64) / 4 = 3856, the pixel at 32, 24. Dividing by 4 and multiplying again moves
        // the start to the front of a pair.
        pairs.push_back(((cut_y + 4 * row) * 2 * size.width + 2 * cut_x / 4 * 4 + 8 * column) / 4);
      }
    }
    return pairs;
  }

  template <typename Value>
  void Count(const std::vector<size_t>& grid, Value value) {
    std::ranges::fill(table, 0);
    for (const size_t pair : grid) {
      // Levels out of range are dropped, not clamped, so fewer may be counted than the grid has.
      if (const int level = value(pair); level >= 0 && level < kLevels) ++table[level];
    }
  }

  // The histogram of the first luma of the grid's pairs, and the mean of what it counted.
  int LumaHistogram(const std::vector<size_t>& grid) {
    Count(grid, [&](size_t pair) { return Y0(pair); });
    int64_t total = 0;
    for (int level = 0; level < kLevels; ++level) total += int64_t{level} * table[level];
    const int counted = std::accumulate(table.begin(), table.begin() + kLevels, 0);
    return counted == 0 ? 0 : static_cast<int>(total / counted);
  }

  std::pair<int, int> Percentiles(int low_count, int high_count) const {
    // These stand if no level passes its count. The upper scan ends at 1, so a picture with all
    // samples at 0 gets 0 and 8191.
    std::pair levels{0, kLevels - 1};
    for (int level = 0, below = 0; level < kLevels; ++level) {
      below += table[level];
      if (below > low_count) {
        levels.first = level;
        break;
      }
    }
    for (int level = kLevels - 1, above = 0; level >= 1; --level) {
      above += table[level];
      if (above > high_count) {
        levels.second = level;
        break;
      }
    }
    return levels;
  }
};

// The inverse from the cofactors, in double precision. The library inverts in single precision, which may differ
// in the last bits; truncated to 1/256 the two agree unless a coefficient lies next to a step, which is checked.
std::array<std::array<double, 3>, 3> Inverse(const std::array<std::array<float, 3>, 3>& a) {
  // Indices wrap round modulo 3, which gives each cofactor its sign without a separate factor of
  // -1.
  const auto at = [&](int row, int column) { return double{a[row % 3][column % 3]}; };
  const auto cofactor = [&](int row, int column) {
    return at(row + 1, column + 1) * at(row + 2, column + 2) - at(row + 1, column + 2) * at(row + 2, column + 1);
  };
  const double determinant = at(0, 0) * cofactor(0, 0) + at(0, 1) * cofactor(0, 1) + at(0, 2) * cofactor(0, 2);
  std::array<std::array<double, 3>, 3> inverse{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) inverse[column][row] = cofactor(row, column) / determinant;
  }
  return inverse;
}

void ConvertColourMatrix(Sum& sum, const EnhanceParams& p) {
  if (p.ColorGainA == 0 || p.ColorGainB == 0) return;
  const int offset = p.BlackOffset * kF / 256;
  const int red_offset = (static_cast<int>((1 - p.ColorGainA) * 256) * offset) >> 8;
  const int blue_offset = (static_cast<int>((1 - p.ColorGainB) * 256) * offset) >> 8;

  // From U and V to red, green and blue; and from those to U and to V.
  int ru = 79, rv = 371, gu = -104, gv = -189, bu = 385, bv = 21;
  int ur = -59, ug = -97, ub = 156, vr = 136, vg = -85, vb = -51;
  if (p.RYGain > 0 && p.RYGain < 128 && p.BYGain > 0 && p.BYGain < 128 && p.RYMatrix < 64 && p.BYMatrix < 64) {
    const float by_gain = p.BYGain, ry_gain = p.RYGain;
    // Luma, U and V from red, green and blue. The two chroma rows each add up to 0, so grey stays
    // neutral whatever the gains.
    const std::array<std::array<float, 3>, 3> forward{{
        {0.299F, 0.587F, 0.114F},
        {-by_gain * p.BYMatrix / 4096, (p.BYMatrix / 64.0F - 1) * by_gain / 64, by_gain / 64},
        {ry_gain / 64, (p.RYMatrix / 64.0F - 1) * ry_gain / 64, -ry_gain * p.RYMatrix / 4096},
    }};
    const auto fixed = [](float value) { return static_cast<int>(value * 256); };
    ur = fixed(forward[1][0]), ug = fixed(forward[1][1]), ub = fixed(forward[1][2]);
    vr = fixed(forward[2][0]), vg = fixed(forward[2][1]), vb = fixed(forward[2][2]);
    const auto inverse = Inverse(forward);
    const auto clear_of_a_step = [](double value) {
      const double scaled = value * 256;
      EXPECT_GT(std::abs(scaled - std::round(scaled)), 1e-3) << scaled << " lies next to a step";
      return static_cast<int>(scaled);
    };
    ru = clear_of_a_step(inverse[0][1]), rv = clear_of_a_step(inverse[0][2]);
    gu = clear_of_a_step(inverse[1][1]), gv = clear_of_a_step(inverse[1][2]);
    bu = clear_of_a_step(inverse[2][1]), bv = clear_of_a_step(inverse[2][2]);
  }

  for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
    const int u = sum.U(pair) - kH, v = sum.V(pair) - kH;
    const int rd = (v * rv + u * ru) >> 8, bd = (v * bv + u * bu) >> 8, gd = (v * gv + u * gu) >> 8;
    int r0 = 0, g0 = 0, b0 = 0;
    // The second pixel goes first, so that r0, g0 and b0 are left with the first pixel's colour,
    // from which the pair's new chroma is made.
    for (int* luma : {&sum.Y1(pair), &sum.Y0(pair)}) {
      const int r = Clamp(rd + *luma + red_offset, kM), b = Clamp(bd + *luma + blue_offset, kM), g = gd + *luma;
      *luma = Clamp(((r + 2 * g) * 3 + b) / 10, kM);
      r0 = r, g0 = g, b0 = b;
    }
    sum.U(pair) = Clamp(kH + ((ur * r0 + ub * b0 + ug * g0) >> 8), kM);
    sum.V(pair) = Clamp(kH + ((vr * r0 + vb * b0 + vg * g0) >> 8), kM);
  }
}

void SubtractBlackLevel(Sum& sum, int level, float percent) {
  if (level == 0) {
    const std::vector grid = sum.Grid();
    sum.LumaHistogram(grid);
    // 0.1 percent of 3072 lets 3 samples go to black. If the fourth darkest is 40 the level is 39,
    // and 40 becomes 1.
    const auto allowed = static_cast<unsigned>(percent * static_cast<float>(grid.size()) * 0.01F);
    level = kLevels - 1;
    for (unsigned at = 0, below = 0; at < kLevels; ++at) {
      below += sum.table[at];
      if (below > allowed) {
        level = at == kLevels - 1 ? 0 : static_cast<int>(at) - 1;
        break;
      }
    }
  }
  // If level 0 alone passes the count the result is -1, and the sum is left as it is.
  if (level <= 0) return;
  for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
    for (int* luma : {&sum.Y0(pair), &sum.Y1(pair)}) *luma = *luma > level ? *luma - level : 0;
  }
}

void CorrectShading(Sum& sum, const uint8_t* shading, int strength) {
  if (strength == 0) strength = 128;
  // The table is 640 wide; a frame of 320 reads each second column and row of it.
  const int every = 640 / sum.size.width;
  for (int y = 0; y < sum.size.height; ++y) {
    for (int x = 0; x < sum.size.width; ++x) {
      int& luma = sum.entries[2 * (y * sum.size.width + x) + 1];
      // 128 stands for one: an entry of 64 at strength 128 gives 192, so a luma of 400 becomes
      // 600.
      const int gain = shading[every * y * 640 + every * x] * strength / 128 + 128;
      luma = std::min(kF, (luma * gain) >> 7);
    }
  }
}

void StretchHistogram(Sum& sum, const EnhanceParams& p) {
  // As a negation this also turns away a NaN, which fails each comparison.
  if (!(p.HistMinimum >= 0 && p.HistMinimum <= 100 && p.HistMax >= 0 && p.HistMax <= 100)) return;
  const std::vector grid = sum.Grid();
  const auto total = static_cast<float>(grid.size());
  const auto low_count = static_cast<int>(total * p.HistMinimum * 0.01F);
  const auto high_count = static_cast<int>(total * p.HistMax * 0.01F);
  // Red, green and blue in units of 1/256; 249 is 148 + 101, which takes the neutral chroma out of
  // green.
  const std::array<int (*)(Sum&, size_t), 3> channels{
      [](Sum& s, size_t i) { return ((s.V(i) - kH) * 288 + s.Y0(i) * 256) >> 8; },
      [](Sum& s, size_t i) { return (s.Y0(i) * 256 + kH * 249 - s.V(i) * 148 - s.U(i) * 101) >> 8; },
      [](Sum& s, size_t i) { return ((s.U(i) - kH) * 520 + s.Y0(i) * 256) >> 8; },
  };
  std::array<int, 3> low{}, high{};
  for (int c = 0; c < 3; ++c) {
    sum.Count(grid, [&](size_t pair) { return channels[c](sum, pair); });
    std::tie(low[c], high[c]) = sum.Percentiles(low_count, high_count);
  }
  const int darkest = low[0] < low[1] && low[0] < low[2] ? 0 : low[1] < low[2] ? 1 : 2;
  if (p.SensorGainA > 70 || p.SensorGainB > 64) low[darkest] /= kFrames;
  const int m = low[darkest];
  // Type 1 gives all three one common range, so their balance stays. Otherwise each has its own,
  // and lows of 40, 60 and 90 become 40, 20 and 50.
  if (p.StretchType == 1) {
    low.fill(m);
    high.fill(*std::ranges::max_element(high));
  } else {
    for (int c = 0; c < 3; ++c) {
      if (c != darkest) low[c] -= m;
    }
  }
  std::array<int, 3> gain{}, offset{};
  for (int c = 0; c < 3; ++c) {
    const int target = p.YRange != 0 ? p.YRange * kF / 256 : kF * 7 / 10;
    // This leaves before any entry is written, whichever channel fails.
    if (low[c] >= high[c]) return;
    // For a range of 800 and the default target of 716 the gain is 183296 / 800 = 229, in 1/256. A
    // range of 716 or less is held at 256, a gain of one.
    gain[c] = std::min(target * 256 / (high[c] - low[c]), kFrames * 256);
    // Halved again once the weights, which add up to 256, are applied. A low of 40 at gain 256
    // gives -80, then oy = -10240, which takes a luma of 40 to 0.
    offset[c] = (-(low[c] * gain[c])) >> 7;
  }
  const auto [gr, gg, gb] = gain;
  const auto [o_r, o_g, o_b] = offset;
  // The way to red, green and blue, the three gains and the way back are folded into one matrix.
  // With equal gains luma takes nothing from chroma.
  const int ky = (150 * gg + 29 * gb + 77 * gr) >> 8;
  const int kyv = ((gr - gg) * 107) >> 8, kyu = ((gb - gg) * 52) >> 8;
  const int oy = (77 * o_r + 29 * o_b + 150 * o_g) >> 1;
  const int kuv = ((gg - gr) * 61) >> 8, kuu = (227 * gb + 29 * gg) >> 8, kuy = (128 * gb - 85 * gg - 43 * gr) >> 8;
  const int ou = (128 * o_b - 85 * o_g - 43 * o_r) >> 1;
  const int kvv = (179 * gr + 77 * gg) >> 8, kvu = ((gg - gb) * 37) >> 8, kvy = (128 * gr - 107 * gg - 21 * gb) >> 8;
  const int ov = (128 * o_r - 107 * o_g - 21 * o_b) >> 1;
  for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
    const int u = sum.U(pair) - kH, v = sum.V(pair) - kH, y0 = sum.Y0(pair);
    const int c = v * kyv + u * kyu + oy;
    sum.Y0(pair) = std::min(std::max(c + y0 * ky, 0) >> 8, kM);
    sum.Y1(pair) = std::min(std::max(c + sum.Y1(pair) * ky, 0) >> 8, kM);
    sum.U(pair) = Clamp(kH + ((ou + v * kuv + u * kuu + kuy * y0) >> 8), kM);
    sum.V(pair) = Clamp(kH + ((ov + v * kvv + u * kvu + kvy * y0) >> 8), kM);
    // A first pixel at full scale loses its colour, so clipped highlights are not tinted.
    if (sum.Y0(pair) == kM) sum.U(pair) = sum.V(pair) = kH;
  }
}

void BalanceColour(Sum& sum) {
  const std::vector grid = sum.Grid();
  sum.LumaHistogram(grid);
  // Two percent at either end are left out, and the outer thirds of what remains stand for bright
  // and dark.
  const int share = static_cast<int>(grid.size()) / 50;
  const auto [lo, hi] = sum.Percentiles(share, share);
  const int third = (hi - lo) / 3;
  const auto mean_luma = [&](size_t pair) { return (sum.Y0(pair) + sum.Y1(pair)) >> 1; };
  for (int& (Sum::*chroma)(size_t) : {&Sum::U, &Sum::V}) {
    int64_t bright_luma = 0, bright_chroma = 0, bright = 0, dark_luma = 0, dark_chroma = 0, dark = 0;
    for (const size_t pair : grid) {
      const int m = mean_luma(pair);
      if (m > hi - third) bright_luma += m, bright_chroma += (sum.*chroma)(pair), ++bright;
      if (m < lo + third) dark_luma += m, dark_chroma += (sum.*chroma)(pair), ++dark;
    }
    if (bright == 0 || dark == 0) continue;
    const auto yb = static_cast<int>(bright_luma / bright), yd = static_cast<int>(dark_luma / dark);
    const auto cb = static_cast<int>(bright_chroma / bright) - kH, cd = static_cast<int>(dark_chroma / dark) - kH;
    std::vector<int> curve(kLevels);
    // The line goes through the mean chroma of dark and bright. With (200, 4) and (600, 20) the
    // slope is 0.04 and the value at luma 0 is (200 * 20 - 600 * 4) / -400 = -4. Equal lumas leave
    // the curve at 0.
    if (yb != yd) {
      const float slope = static_cast<float>(cb - cd) / static_cast<float>(yb - yd);
      // The rule divides whole numbers before the line starts in floating point.
      auto level = static_cast<float>(static_cast<int>((yd * cb - yb * cd) / (yd - yb)));
      for (int& entry : curve) entry = static_cast<int16_t>(level += slope);
      std::fill(curve.begin() + kM, curve.end(), 0);
    }
    for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
      int& value = (sum.*chroma)(pair);
      value = Clamp(value - curve[std::min(mean_luma(pair), kLevels - 1)], kM);
    }
  }
}

void ApplyGamma(Sum& sum, const EnhanceParams& p) {
  float gamma = p.GammaParam;
  if (gamma <= 0) {
    const int mean = sum.LumaHistogram(sum.Grid());
    // The gamma that would bring the mean to 0.7 of full scale: a mean of 512 asks for 1.94 and is
    // held to 1.8. A mean of 0 runs through infinity and ends at 1.8 too.
    gamma = 1 / static_cast<float>(std::log(double{0.7F}) / std::log(static_cast<double>(mean) / kF));
    if (gamma > 1.8F) {
      gamma = 1.8F;
    } else if (gamma < 1.5F) {
      gamma = 1.5F;
    }
    if (p.SensorGainA > 70 || p.SensorGainB > 64) {
      // High gain draws it back towards 1.5: gains of 70 and 84 add up to 154 and turn 1.8 into
      // 1.8 - 20 * 0.3 * 0.02 = 1.68.
      gamma = gamma - static_cast<float>(p.SensorGainA + p.SensorGainB - 134) * (gamma - 1.5F) * 0.02F;
    }
  }
  if (gamma != 1.0F) {
    std::vector<int>& curve = sum.table;
    // The steep start of the power curve is left out: it begins `toe` units in, here 24, and the
    // rest is lowered by k0 and scaled back to the full height. At gamma 1.5, k0 is 82.
    const int toe = kF / 256 * 6;
    const int end = kF + toe;
    std::ranges::fill(curve, 0);
    const double power = 1.0 / gamma;
    const auto k0 = static_cast<int>(kF * std::pow(static_cast<float>(toe) / static_cast<float>(end), power));
    const float scale = static_cast<float>(kF) / static_cast<float>(kF - k0);
    for (int i = toe + 1; i < end; ++i) {
      const double j = (kF * std::pow(static_cast<double>(i) / end, power) - k0) * scale;
      curve[i - toe] = j < 0 ? 0 : static_cast<int>(j);
    }
    for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
      const int u = sum.U(pair) - kH, v = sum.V(pair) - kH;
      int red0 = 0, blue0 = 0;
      // Second pixel first again, as the chroma below needs the first pixel's red, blue and new
      // luma.
      for (int* luma : {&sum.Y1(pair), &sum.Y0(pair)}) {
        const int r = Clamp((288 * v + 256 * *luma) >> 8, kM);
        const int g = Clamp((256 * *luma - 101 * u - 148 * v) >> 8, kM);
        const int b = Clamp((520 * u + 256 * *luma) >> 8, kM);
        *luma = Clamp((3 * (curve[r] + 2 * curve[g]) + curve[b]) / 10, kM);
        red0 = curve[r], blue0 = curve[b];
      }
      sum.U(pair) = Clamp(kH + (blue0 - sum.Y0(pair)) / 2, kM);
      sum.V(pair) = Clamp(kH + 5 * (red0 - sum.Y0(pair)) / 4, kM);
    }
  }

  if (p.UVGamma != 1) return;
  const UVGammaTable built_in{{-2, -10, -20, -35, -70, -110},
                              {7, 10, 20, 35, 70, 110},
                              {1.0F, 2.0F, 1.4F, 1.1F, 1.0F, 0.8F, 0.6F},
                              {1.0F, 2.0F, 1.5F, 1.2F, 1.0F, 0.8F, 0.6F}};
  const UVGammaTable& shape = p.UVGammaCurve != nullptr ? *p.UVGammaCurve : built_in;
  std::vector<int>& curve = sum.table;
  const int centre = kF / 2, step = kF >> 8;
  std::iota(curve.begin(), curve.begin() + kLevels, 0);
  float x = centre;
  int at = centre;
  for (int i = 0; i < 7; ++i) {
    const int until = i < 6 ? centre + step * shape.MinusBreakpoints[i] : -1;
    for (; at > until; --at) curve[at] = static_cast<int>(x = std::max(x - shape.MinusSlopes[i], 0.0F));
  }
  x = centre;
  at = centre;
  for (int i = 0; i < 7; ++i) {
    const int until = i < 6 ? centre + step * shape.PlusBreakpoints[i] : kLevels;
    // Each entry takes its slope before it is stored, so with the built-in slopes a radius of 1
    // reads 514 and becomes 2.
    for (; at < until; ++at) curve[at] = static_cast<int>(x = std::min(x + shape.PlusSlopes[i], float{kM}));
  }
  const auto largest = static_cast<int>(std::sqrt(2.0 * kH * kH));
  for (size_t pair = 0; pair < sum.Pairs(); ++pair) {
    const int u = sum.U(pair) - kH, v = sum.V(pair) - kH;
    // The radius is scaled so that the corner of the U-V square, 724 away, lands on 512, the end
    // of the curve: 500 gives 353.
    int r = kH * static_cast<int>(std::sqrt(static_cast<double>(u * u + v * v))) / largest;
    // Only colours with both parts negative use the lower half. With r negative, k is not positive
    // either, so the signs of U and V are kept.
    if (u < 0 && v < 0) r = -r;
    if (r == 0) continue;
    const int k = curve[kH + r] - kH;
    sum.U(pair) = Clamp(kH + k * u / r, kM);
    sum.V(pair) = Clamp(kH + k * v / r, kM);
  }
}

Bytes WriteOutput(const Sum& sum) {
  constexpr int kLevel = kF / 256;
  const int w = sum.size.width, h = sum.size.height;
  Bytes out(sum.entries.size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(Clamp((sum.entries[i] + 1) / kLevel, 255));
  const auto luma = [&](int x, int y) { return sum.entries[2 * (y * w + x) + 1]; };
  for (int y = 1; y < h - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      // A centre of 400 among neighbours of 380 gives (2400 - 1520) / 2 = 440, and a flat area
      // keeps its value. Neighbours are read from the entries, not from `out`, so the sharpening
      // does not feed on itself.
      const int s = (6 * luma(x, y) - luma(x, y - 1) - luma(x, y + 1) - luma(x - 1, y) - luma(x + 1, y)) >> 1;
      out[2 * (y * w + x) + 1] = static_cast<uint8_t>(Clamp((s + 1) / kLevel, 255));
    }
  }
  return out;
}

}  // namespace

Bytes FinishOneFrameByRule(const EnhanceParams& p, const Bytes& frame) {
  const Size size{p.Width, p.Height};
  Bytes first = frame;
  if (p.BlackData != nullptr) {
    for (size_t i = 0; i < first.size(); ++i) {
      // 128 * 64 is 2^13, so at these settings the data counts as it stands; at a gain of 128 it
      // counts twice.
      const auto black = static_cast<int8_t>((p.BlackData[i] * p.BlackParam * p.SensorGainB) >> 13);
      first[i] = static_cast<uint8_t>(std::clamp(first[i] - black, 0, 255));
    }
  }
  Sum sum{size, std::vector<int>(first.size())};
  for (size_t i = 0; i < first.size(); ++i) sum.entries[i] = 4 * first[i];

  if (p.LineData != nullptr) {
    for (int y = 0; y < size.height; ++y) {
      for (int j = 0; j < 2 * size.width; ++j) {
        const auto line = static_cast<int8_t>((p.LineData[j] * p.LineParam * p.SensorGainB) >> 13);
        int& entry = sum.entries[2 * size.width * y + j];
        // The line counts in quarters of a unit: 3 off an entry of 100 gives 397 >> 2 = 99.
        entry = Clamp((4 * entry - kFrames * line) >> 2, kF);
      }
    }
  }
  if (p.BlueEdit == 0) ConvertColourMatrix(sum, p);
  SubtractBlackLevel(sum, p.BlackOffset * p.SensorGainB * kFrames * 4 / 64, p.BlackMinimum);
  if (p.ShadingData != nullptr) CorrectShading(sum, p.ShadingData, p.ShadParam);
  StretchHistogram(sum, p);
  // 2 asks for the balance outright; 0 leaves it to this one pair of gains.
  if (p.ColorBalance == 2 || (p.ColorBalance == 0 && p.SensorGainA == 88 && p.SensorGainB == 96)) BalanceColour(sum);
  ApplyGamma(sum, p);
  return WriteOutput(sum);
}

}  // namespace lumastack::test
