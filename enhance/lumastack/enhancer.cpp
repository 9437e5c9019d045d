/*
 * Turns a burst of packed 4:2:2 frames into one picture. After the checks and the scaling of the
 * calibration data, the first frame becomes the reference, and each later frame is tracked against
 * it and added to a running sum if its motion can be found. The finishing stages then rework that
 * sum in place and share one work table, so their order matters. The coarse shift is the only
 * state kept from one call to the next.
 */
#include "enhance/lumastack/enhancer.h"

#include <memory>
#include <span>

#include "enhance/lumastack/accumulator.h"
#include "enhance/lumastack/colour_balance.h"
#include "enhance/lumastack/colour_matrix.h"
#include "enhance/lumastack/error.h"
#include "enhance/lumastack/gamma.h"
#include "enhance/lumastack/motion.h"
#include "enhance/lumastack/output.h"
#include "enhance/lumastack/sensor_correction.h"
#include "enhance/lumastack/stretch.h"
#include "enhance/lumastack/tracker.h"
#include "enhance/lumastack/warp.h"

namespace lumastack {
namespace {

constexpr std::string_view kModule = "platform_ht";
constexpr uint16_t kPackedYuv422 = 0;
constexpr int kUnitySensorGain = 64;

constexpr uint8_t kBalanceInTheDark = 0;
constexpr uint8_t kBalanceAlways = 2;
constexpr uint8_t kDarkGainA = 88;
constexpr uint8_t kDarkGainB = 96;

Size FrameSize(const EnhanceParams& params) { return {params.Width, params.Height}; }
size_t FrameBytes(const EnhanceParams& params) { return kBytesPerPixel * FrameSize(params).Pixels(); }

// Empty if the caller has none.
std::span<int8_t> BlackFrame(const EnhanceParams& params) {
  return {params.BlackData, params.BlackData != nullptr ? FrameBytes(params) : 0};
}
std::span<int8_t> LineProfile(const EnhanceParams& params) {
  return {params.LineData, params.LineData != nullptr ? size_t{kBytesPerPixel} * params.Width : 0};
}

// Runs before any buffer is touched, so a rejected call leaves the frames and the calibration data
// as they were.
void Check(const EnhanceParams& params) {
  const Size size = FrameSize(params);
  if (params.InputFormat != kPackedYuv422) Raise(kIllegalParam, kModule);
  if (size != kQvga && size != kVga) Raise(kUnsupportedMode, kModule, "Error: Size Unknown\n");
  if (params.FormatId != 0) Raise(kParamIdMismatch, kModule, "Error: Different format ID.\n");
  if (params.FrameCount == 0 || params.FrameCount > kMaxFrames) {
    Raise(kIllegalParam, kModule, "input file range error !!\n");
  }
}

// Subtracts the black frame in the caller's own buffer, so it must run just once for each frame.
std::span<const uint8_t> CleanFrame(const EnhanceParams& params, uint8_t* frames, int index) {
  const std::span frame(frames + index * FrameBytes(params), FrameBytes(params));
  if (params.BlackData != nullptr) SubtractBlackFrame(frame, BlackFrame(params));
  return frame;
}

Accumulator Stack(const EnhanceParams& params, uint8_t* frames, Point& coarse_shift) {
  const Size size = FrameSize(params);
  const std::span first = CleanFrame(params, frames, 0);
  Tracker tracker(size, first);
  Accumulator sum(size);
  AccumulateFrame(sum, MotionModel{}, first);

  SampleGenerator generator;
  for (int index = 1; index < params.FrameCount; ++index) {
    const std::span frame = CleanFrame(params, frames, index);
    const std::optional tracks = tracker.TrackFeatures(frame, coarse_shift);
    // A frame without tracks or without a model is left out of the sum; the call goes on with the
    // next one.
    if (!tracks) continue;
    const std::optional model = EstimateMotion(PairFeatures(tracker.features(), *tracks, size), size, generator);
    if (model) AccumulateFrame(sum, *model, frame);
  }
  return sum;
}

// Mode 2 balances at any gain and mode 0 only at exactly 88 and 96; other modes leave the colours
// alone.
bool WantsBalance(const EnhanceParams& params) {
  const bool is_dark = params.SensorGainA == kDarkGainA && params.SensorGainB == kDarkGainB;
  return params.ColorBalance == kBalanceAlways || (params.ColorBalance == kBalanceInTheDark && is_dark);
}

void Finish(EnhanceParams& params, Accumulator& sum) {
  const auto table = std::make_unique<WorkTable>();
  // Multiplies before dividing to keep the fraction of the gain: an offset of 2 at gain 96 and
  // level 4 gives 2 * 96 * 4 / 64 = 12, where 96 / 64 taken first would give 8.
  const int black_level = params.BlackOffset * params.SensorGainB * sum.Level() / kUnitySensorGain;

  if (params.LineData != nullptr) CorrectLines(sum, LineProfile(params));
  if (params.BlueEdit == 0) ConvertColourMatrix(sum, params);
  SubtractBlackLevel(sum, *table, black_level, params.BlackMinimum);
  // The shading map has 640 x 480 entries even when the frame is 320 x 240.
  if (params.ShadingData != nullptr) CorrectShading(sum, {params.ShadingData, kVga.Pixels()}, params.ShadParam);
  StretchHistogram(sum, *table, params);
  if (WantsBalance(params)) BalanceColour(sum, *table);
  ApplyGamma(params, sum, *table);
}

}  // namespace

int Enhancer::Enhance(EnhanceParams& params, uint8_t* frames, uint8_t* out) {
  Check(params);
  // Has to precede Stack, which subtracts the black frame from every frame it reads.
  ScaleCalibration(BlackFrame(params), params.BlackParam, params.SensorGainB);
  ScaleCalibration(LineProfile(params), params.LineParam, params.SensorGainB);
  Accumulator sum = Stack(params, frames, coarse_shift_);
  Finish(params, sum);
  WriteOutput(sum, {out, FrameBytes(params)});
  return sum.frames();
}

}  // namespace lumastack
