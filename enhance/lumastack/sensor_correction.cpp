/*
 * Removes dark signal, column offsets, a raised black level and lens shading, each in place and
 * with the results limited to their valid range. The black frame is taken out of the bytes of a
 * single frame, while the other corrections work on the sum of several. ScaleCalibration prepares
 * the signed calibration data and overwrites it, so a second call on the same data scales it
 * again.
 */
#include "enhance/lumastack/sensor_correction.h"

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/histogram.h"

namespace lumastack {
namespace {

constexpr int kStrengthBits = 7;
constexpr int kFullStrength = 1 << kStrengthBits;
constexpr int kSensorGainBits = 6;
constexpr int kProfileExtraBits = 2;  // the line profile is finer than the sum
constexpr int kShadingBits = 7;

int FindBlackLevel(const Accumulator& sum, WorkTable& table, float dark_percent) {
  constexpr int kTopLevel = kTableLevels - 1;
  const std::vector samples = SampleGrid(sum);
  LumaHistogram(samples, table);
  const std::optional level = LevelAbove(table, PercentOf(samples.size(), dark_percent));
  if (!level) return kTopLevel;
  // One percent of 12288 samples is 122, so if the 123rd darkest has level 40, the result is 39. A
  // found level of 0 gives -1, which SubtractBlackLevel takes as nothing to lower.
  return *level == kTopLevel ? 0 : *level - 1;
}

LUMA_VECTORISED void LowerLuma(std::span<PixelPair> pairs, uint16_t level) {
  // The comparison comes first because the difference would wrap around in 16 unsigned bits.
  const auto lower = [level](uint16_t luma) { return static_cast<uint16_t>(luma > level ? luma - level : 0); };
  for (PixelPair& pair : pairs) pair = {pair.u, lower(pair.y0), pair.v, lower(pair.y1)};
}

template <int kStep>
[[gnu::always_inline]] inline void ShadeRows(Accumulator& sum, const uint8_t* __restrict shading, int strength) {
  const int full_scale = sum.FullScale();
  const auto brighten = [=](uint16_t luma, uint8_t shade) {
    // At full strength a shade of 64 makes the gain 192 / 128, so a luma of 1000 becomes 1500.
    const int gain = (1 << kShadingBits) + shade * strength / kFullStrength;
    return static_cast<uint16_t>(Clamp((luma * gain) >> kShadingBits, 0, full_scale));
  };
  // The map keeps its 640 entries to the row at either size. For a 320 x 240 sum, step 2 reads
  // every second entry of every second row.
  for (int y = 0; y < kVga.height / kStep; ++y, shading += ptrdiff_t{kStep} * kVga.width) {
    const uint8_t* shade = shading;
    for (PixelPair& pair : std::span(sum.Row(y), kVga.width / kStep / 2)) {
      pair = {pair.u, brighten(pair.y0, shade[0]), pair.v, brighten(pair.y1, shade[kStep])};
      shade += ptrdiff_t{2} * kStep;
    }
  }
}

}  // namespace

LUMA_VECTORISED void ScaleCalibration(std::span<int8_t> data, uint8_t strength, uint8_t sensor_gain) {
  const int factor = strength * sensor_gain;
  for (int8_t& byte : data) byte = static_cast<int8_t>((byte * factor) >> (kStrengthBits + kSensorGainBits));
}

LUMA_VECTORISED void SubtractBlackFrame(std::span<uint8_t> frame, std::span<const int8_t> black) {
  for (size_t i = 0; i < frame.size(); ++i) {
    // The black value is signed, so the difference runs from -127 to 383: it needs 16 bits, and a
    // limit at both ends.
    frame[i] = static_cast<uint8_t>(Clamp<int16_t>(static_cast<int16_t>(frame[i] - black[i]), 0, UINT8_MAX));
  }
}

LUMA_VECTORISED void CorrectLines(Accumulator& sum, std::span<const int8_t> profile) {
  const auto correct = [frames = sum.frames(), full_scale = sum.FullScale()](uint16_t entry, int8_t offset) {
    // The offset was added once by each frame, so it counts `frames` times. With 4 frames, an
    // offset of 3 and an entry of 100, (400 - 12) >> 2 gives 97.
    const int corrected = ((entry << kProfileExtraBits) - frames * offset) >> kProfileExtraBits;
    return static_cast<uint16_t>(Clamp(corrected, 0, full_scale));
  };
  for (int y = 0; y < sum.size().height; ++y) {
    const int8_t* offsets = profile.data();
    for (PixelPair& pair : std::span(sum.Row(y), sum.pairs_per_row())) {
      pair = {correct(pair.u, offsets[0]), correct(pair.y0, offsets[1]), correct(pair.v, offsets[2]),
              correct(pair.y1, offsets[3])};
      offsets += kBytesPerPair;
    }
  }
}

int SubtractBlackLevel(Accumulator& sum, WorkTable& table, int level, float dark_percent) {
  if (level == 0) level = FindBlackLevel(sum, table, dark_percent);
  if (level > 0) LowerLuma(sum.pairs(), static_cast<uint16_t>(Clamp(level, 0, int{UINT16_MAX})));
  return level;
}

LUMA_VECTORISED void CorrectShading(Accumulator& sum, std::span<const uint8_t> shading, uint8_t strength) {
  // A strength of 0 stands for full strength, not for no correction.
  if (strength == 0) strength = kFullStrength;
  if (sum.size() == kVga) ShadeRows<1>(sum, shading.data(), strength);
  if (sum.size() == kQvga) ShadeRows<2>(sum, shading.data(), strength);
}

}  // namespace lumastack
