/*
 * Checks the stages that turn a summed burst into a finished picture, from the statistics and the
 * black level to gamma and the output bytes. Each test builds a synthetic sum, mostly through
 * Bands or Flat, runs a stage on it in place, and compares chosen rows with numbers or a formula
 * written in the test. Full scale is 1024 per counted frame, so 8 frames reach 8192 and the
 * expected levels depend on the frame count. The fixture hands each test fresh factory parameters
 * and a zeroed work table, but the cases looped over inside one test share them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "enhance/lumastack/colour_balance.h"
#include "enhance/lumastack/colour_matrix.h"
#include "enhance/lumastack/gamma.h"
#include "enhance/lumastack/histogram.h"
#include "enhance/lumastack/output.h"
#include "enhance/lumastack/sensor_correction.h"
#include "enhance/lumastack/stretch.h"
#include "enhance/lumastack/tests/burst.h"

namespace lumastack {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PixelPair, outside the unnamed one below.
void PrintTo(const PixelPair& pair, std::ostream* out) {
  *out << "U " << pair.u << ", Y0 " << pair.y0 << ", V " << pair.v << ", Y1 " << pair.y1;
}

namespace test {
namespace {

// A sum of 320 x 240 whose row y is all `pair(y)`. The statistics see every fourth row from 24 to 212.
template <typename Pair>
Accumulator Bands(int frames, Pair pair) {
  // The count sets the full scale. The rows are then filled with finished sums rather than added
  // up frame by frame, so `pair` must return levels that suit `frames`.
  Accumulator sum(kQvga);
  while (sum.frames() < frames) sum.CountFrame();
  for (int y = 0; y < kQvga.height; ++y) std::fill_n(sum.Row(y), sum.pairs_per_row(), pair(y));
  return sum;
}

Accumulator Flat(int frames, PixelPair pair) {
  return Bands(frames, [=](int) { return pair; });
}

PixelPair Pair(int u, int luma, int v) {
  return {static_cast<uint16_t>(u), static_cast<uint16_t>(luma), static_cast<uint16_t>(v), static_cast<uint16_t>(luma)};
}

class Finishing : public ::testing::Test {
 protected:
  EnhanceParams params_ = FactoryParams(kQvga, 8);
  WorkTable table_{};
};

TEST_F(Finishing, PercentilesAreWhereTheCountsArePassed) {
  EXPECT_EQ(SampleGrid(Accumulator(kVga)).size(), 12288U);
  // The grid has 48 rows of 64 samples, 3072 in all. Row 212 holds 8192, one past the last level
  // of 8191, and the expected mean of 116 is that of rows 24 to 208 alone, so an entry at full
  // scale must stay out of the histogram.
  const std::vector samples = SampleGrid(Bands(8, [](int y) { return Pair(0, y == 212 ? 8192 : y, 0); }));
  ASSERT_EQ(samples.size(), 3072U);
  EXPECT_EQ(LumaHistogram(samples, table_), (24 + 208) / 2);

  const auto percentiles = [&](int count) {
    const LevelRange range = FindPercentiles(table_, count, count);
    return std::pair{range.low, range.high};
  };
  // Each level holds 64 samples. A count of 63 is passed within the first level from either end,
  // while 64 is only reached there and passed at the next, 28 and 204. With 3008 samples counted,
  // 3072 is never passed and the full range remains.
  EXPECT_EQ(percentiles(63), std::pair(24, 208));
  EXPECT_EQ(percentiles(64), std::pair(28, 204));
  EXPECT_EQ(percentiles(3072), std::pair(0, 8191));
}

TEST_F(Finishing, BlackLevelIsFixedOrFoundFromTheDarkest) {
  struct Case {
    int level;
    float percent;
    int used;
  };
  // A fixed level is used as given, whatever the percentage. Otherwise the level found is one
  // below the row where the share is passed: 5 % of 3072 is 153 samples, rows 24 and 28 hold 128,
  // so row 32 passes it and 31 is used. Negative and NaN shares act like zero, and shares that
  // cannot be passed end at 8191.
  for (const Case& c : {Case{100, 50, 100}, Case{0, 0.1F, 23}, Case{0, 5, 31}, Case{0, -5, 23}, Case{0, NAN, 23},
                        Case{0, 100, 8191}, Case{0, 1e30F, 8191}}) {
    Accumulator sum = Bands(1, [](int y) { return Pair(500, y, 600); });
    EXPECT_EQ(SubtractBlackLevel(sum, table_, c.level, c.percent), c.used) << c.percent;
    EXPECT_EQ(*sum.Row(10), Pair(500, 0, 600));
    EXPECT_EQ(*sum.Row(200), Pair(500, std::max(200 - c.used, 0), 600));
  }
}

TEST_F(Finishing, LinesAndShadingAreCorrectedWithinFullScale) {
  Accumulator sum = Flat(2, {10, 1000, 2040, 1000});
  std::vector<int8_t> profile(640);
  // Entries 4 to 7 belong to the second pair, in the order U, Y0, V, Y1. At two frames half of
  // each is subtracted: 16 takes 8 from 1000, and -3 adds 1, as the half is cut towards zero. U
  // would fall to -40 and V rise to 2090, so they stop at 0 and at the full scale of 2048.
  std::ranges::copy(std::array<int8_t, 4>{100, 16, -100, -3}, &profile[4]);
  CorrectLines(sum, profile);
  EXPECT_EQ(sum.Row(239)[0], (PixelPair{10, 1000, 2040, 1000}));
  EXPECT_EQ(sum.Row(239)[1], (PixelPair{0, 992, 2048, 1001}));

  Bytes shading(kVga.Pixels());
  shading[20 * 640 + 12] = 128;  // pixels 6 and 7 of row 10, at half the size
  shading[20 * 640 + 14] = 255;
  // Strength 0 gives the same result as 128. At 64, a shading of 128 adds half, giving 1500, and
  // 255 counts as 127 of 128, giving 1992. At 128, the shading of 255 would bring 1000 to 2992,
  // which is held at 2048.
  for (const auto& [strength, y0, y1] : {std::array{0, 2000, 2048}, {128, 2000, 2048}, {64, 1500, 1992}}) {
    sum = Flat(2, Pair(7, 1000, 9));
    CorrectShading(sum, shading, strength);
    EXPECT_EQ(sum.Row(10)[3].y0, y0);
    EXPECT_EQ(sum.Row(10)[3].y1, y1);
    // The rest of the shading map is zero, so exactly one pair may differ from the fill.
    EXPECT_EQ(std::ranges::count(sum.pairs(), Pair(7, 1000, 9)), std::ssize(sum.pairs()) - 1);
  }
}

TEST_F(Finishing, StretchTakesTheRangeToItsTargetByAtMostTheFrameCount) {
  struct Case {
    const char* name;
    int frames;
    uint8_t y_range;
    uint8_t sensor_gain;
    int dark;
    int bright;
  };
  const Case cases[] = {
      {"to 70 %, less the gain's rounding", 4, 0, 64, 0, 2866},
      {"to the range asked for", 4, 128, 64, 0, 2048},
      {"one frame is not amplified", 1, 255, 64, 0, 512},
      {"high gain keeps more of the dark", 4, 64, 65, 436, 1022},
  };
  for (const Case& c : cases) {
    const int neutral = 512 * c.frames;
    // One frame has a full scale of only 1024, hence its lower bands. The gains that follow are
    // 2866 / 1024, about 2.8, then 2048 / 1024 = 2, and 512 / 512 = 1 for the single frame, which
    // may not be amplified.
    const int dark = c.frames == 1 ? 256 : 512;
    const int bright = c.frames == 1 ? 768 : c.sensor_gain > 64 ? 1024 : 1536;
    Accumulator sum = Bands(c.frames, [&](int y) { return Pair(neutral, y < 120 ? dark : bright, neutral); });
    params_.YRange = c.y_range;
    params_.SensorGainB = c.sensor_gain;
    EXPECT_TRUE(StretchHistogram(sum, table_, params_));
    EXPECT_NEAR(sum.Row(0)->y0, c.dark, 2) << c.name;
    EXPECT_NEAR(sum.Row(239)->y1, c.bright, 2) << c.name;
    EXPECT_EQ(sum.Row(239)->u, neutral) << c.name;
  }
}

TEST_F(Finishing, StretchWhitensHighlightsAndSkipsWhatItCannotDo) {
  // Row 0 lies outside the sampled rows, so its 8000 does not widen the range found from the
  // others. The stretch then carries it past full scale, where luma stops at 8191 and chroma must
  // turn neutral.
  const auto picture = [] { return Bands(8, [](int y) { return Pair(4000, y == 0 ? 8000 : 500 + y, 4200); }); };
  Accumulator sum = picture();
  EXPECT_TRUE(StretchHistogram(sum, table_, params_));
  EXPECT_EQ(*sum.Row(0), Pair(4096, 8191, 4096));
  EXPECT_LT(sum.Row(100)->u, 4000);

  // With a single level there is no range to stretch, and the stage says so by returning false.
  sum = Flat(8, Pair(4096, 500, 4096));
  EXPECT_FALSE(StretchHistogram(sum, table_, params_));
  for (const float percent : {-1.0F, 101.0F, NAN}) {
    params_.HistMax = percent;
    sum = picture();
    EXPECT_FALSE(StretchHistogram(sum, table_, params_));
    EXPECT_TRUE(std::ranges::equal(sum.pairs(), picture().pairs()));
  }
}

TEST_F(Finishing, BalanceRemovesACastThatGrowsWithBrightness) {
  // U is 4000 plus a tenth of luma and V is 4300 less a twentieth, so both casts are straight
  // lines against brightness and can be removed entirely. Row 0 is at the top level and has to
  // keep its chroma.
  Accumulator sum =
      Bands(8, [](int y) { return y == 0 ? Pair(4000, 8191, 4000) : Pair(4000 + 2 * y, 20 * y, 4300 - y); });
  BalanceColour(sum, table_);
  for (const int y : {1, 100, 239}) {
    EXPECT_NEAR(sum.Row(y)->u, 4096, 2);
    EXPECT_NEAR(sum.Row(y)->v, 4096, 2);
    EXPECT_EQ(sum.Row(y)->y0, 20 * y);
  }
  EXPECT_EQ(*sum.Row(0), Pair(4000, 8191, 4000));

  // One brightness gives no slope to fit, so even a plain cast is left alone.
  sum = Flat(8, Pair(4000, 500, 4300));
  BalanceColour(sum, table_);
  EXPECT_EQ(*sum.Row(0), Pair(4000, 500, 4300));
}

TEST_F(Finishing, ColourMatrixKeepsGreyAndOffsetsTheBlackByTheGains) {
  const auto convert = [&](PixelPair pair) {
    Accumulator sum = Flat(8, pair);
    ConvertColourMatrix(sum, params_);
    return *sum.Row(0);
  };
  const PixelPair grey = Pair(4096, 2000, 4096);
  // With the factory colour gains this offset must leave grey as it is; it shows only once the
  // gains below move away from them.
  params_.BlackOffset = 10;
  EXPECT_EQ(convert(grey), grey);

  params_.ColorGainA = 1.5F;  // red 1840, green 2000, blue 2080
  params_.ColorGainB = 0.75F;
  EXPECT_EQ(convert(grey), Pair(4181, 1960, 3995));
  params_.RYGain = 128;
  params_.BYGain = 64;
  EXPECT_EQ(convert(grey), Pair(4181, 1960, 3995));
  params_.RYGain = 64;  // U is blue less green, V is red less green
  // Blue lies 80 above green and red 160 below it, so U is 4096 + 80 and V is 4096 - 160.
  EXPECT_EQ(convert(grey), Pair(4176, 1960, 3936));

  // Next to singular: red and blue saturate, and green lies over a million units below black.
  params_.RYGain = params_.BYGain = 1;
  params_.RYMatrix = params_.BYMatrix = 63;
  EXPECT_EQ(convert(Pair(8160, 2000, 8160)).y0, 0);
  EXPECT_EQ(convert(Pair(0, 2000, 0)).y0, 8191);

  // A gain of zero makes the stage leave the sum untouched.
  params_.ColorGainB = 0;
  EXPECT_EQ(convert(Pair(1, 2, 3)), Pair(1, 2, 3));
}

TEST_F(Finishing, AutomaticGammaFollowsTheMeanAndEasesOffWithGain) {
  struct Case {
    int mean;
    uint8_t gain_a;
    uint8_t gain_b;
    float gamma;
  };
  for (const Case& c : {Case{0, 70, 64, 1.8F}, Case{1638, 70, 64, 1.8F}, Case{4630, 70, 64, 1.6F},
                        Case{8191, 70, 64, 1.5F}, Case{1638, 88, 71, 1.65F}, Case{1638, 255, 255, 1}}) {
    Accumulator sum = Flat(8, Pair(4096, c.mean, 4096));
    // Zero asks for the automatic choice, and ApplyGamma writes the gamma it chose back into the
    // parameters, so this has to be reset for each case.
    params_.GammaParam = 0;
    params_.SensorGainA = c.gain_a;
    params_.SensorGainB = c.gain_b;
    ApplyGamma(params_, sum, table_);
    EXPECT_NEAR(params_.GammaParam, c.gamma, 0.001) << c.mean;
  }
}

TEST_F(Finishing, GammaCurveRisesFromBlackToJustBelowFullScale) {
  // For level 238 the root of 262 / 1048 is a half, so 512 - 154 = 358, and 358 * 1024 / 870 gives
  // 421 once the fraction is dropped.
  GammaCurve(2, table_, 1024);  // (1024 sqrt((level + 24) / 1048) - 154) * 1024 / 870
  EXPECT_EQ(table_[0], 0);
  EXPECT_EQ(table_[1], 4);
  EXPECT_EQ(table_[238], 421);
  EXPECT_EQ(table_[1023], 1023);
  EXPECT_TRUE(std::is_sorted(table_.begin(), table_.begin() + 1024));
}

TEST_F(Finishing, ChromaCurveScalesTheMagnitudeAndKeepsTheHue) {
  ChromaCurve(table_, 1024, nullptr);
  EXPECT_EQ(table_[512], 513);
  EXPECT_EQ(table_[512 + 39], 512 + 28 + 2 * 12);
  EXPECT_EQ(table_[512 - 39], 512 - 8 - 2 * 32);
  // The table starts zeroed, so this shows that the curve also writes the top value beyond its own
  // 1024 entries.
  EXPECT_EQ(table_[8191], 1023);

  // Breakpoints out of order are passed over, which leaves the last slope of each side.
  const UVGammaTable curve{.MinusBreakpoints = {5},
                           .PlusBreakpoints = {-5},
                           .MinusSlopes = {9, 9, 9, 9, 9, 9, 2},
                           .PlusSlopes = {9, 9, 9, 9, 9, 9, 0.5F}};
  params_.GammaParam = 1;
  params_.UVGamma = 1;
  params_.UVGammaCurve = &curve;
  // The first two pairs both lie 500 from neutral (400 in U, 300 in V) and differ in the sign of
  // U, which picks the side of the curve. The plus slope of 0.5 gives +200 and -150; the minus
  // slope of 2 gives about -800 and -600.
  const PixelPair before[] = {Pair(4496, 9, 3796), Pair(3696, 9, 3796), Pair(4096, 9, 4096), Pair(8200, 9, 0)};
  Accumulator sum = Bands(8, [&](int y) { return before[y % 4]; });
  ApplyGamma(params_, sum, table_);
  EXPECT_EQ(*sum.Row(0), Pair(4296, 9, 3946));
  EXPECT_EQ(*sum.Row(1), Pair(3294, 9, 3495));
  EXPECT_EQ(*sum.Row(2), Pair(4096, 9, 4096));
  EXPECT_EQ(*sum.Row(3), Pair(6145, 9, 2050));  // beyond the curve's last entry
}

TEST_F(Finishing, OutputDividesExactlyAndSharpensAwayFromTheEdges) {
  const Size size{70, 40};
  const int stride = 2 * size.width;
  const Bytes random = RandomBytes(4 * size.Pixels(), 3);
  Accumulator sum(size);
  while (sum.frames() < kMaxFrames) {
    sum.CountFrame();
    // Two random bytes make one entry, reduced to at most 8 above full scale so that overflowing
    // sums are tried too. The range grows with the frame count, so the sum is filled anew on each
    // pass.
    const auto entry = [&](int i) {
      return static_cast<uint16_t>((random[2 * i] << 8 | random[2 * i + 1]) % (sum.FullScale() + 9));
    };
    Bytes expected;
    for (int i = 0; i < stride * size.height; ++i) {
      if (i % 4 == 0) sum.pairs()[i / 4] = {entry(i), entry(i + 1), entry(i + 2), entry(i + 3)};
      const bool inner = i % stride > 1 && i % stride < stride - 2 && i / stride > 0 && i / stride < size.height - 1;
      // Luma sits at odd bytes, so its neighbours are 2 bytes away sideways and a stride away up
      // and down. The weights are 3 and four times minus a half, which add up to 1 and keep flat
      // areas level.
      const int value = inner && i % 2 == 1
                            ? (6 * entry(i) - entry(i - stride) - entry(i + stride) - entry(i - 2) - entry(i + 2)) >> 1
                            : entry(i);
      expected.push_back(std::clamp((value + 1) / (4 * sum.frames()), 0, 255));
    }
    Bytes out(expected.size());
    WriteOutput(sum, out);
    ASSERT_EQ(out, expected) << sum.frames() << " frames";
  }
}

}  // namespace
}  // namespace test
}  // namespace lumastack
