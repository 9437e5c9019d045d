/*
 * Finds where a reference window has moved to in another frame. Each round samples the frame at
 * the current subpixel displacement, weights the brightness-compensated difference by the
 * reference gradients and multiplies it by the feature's inverse matrix to get a step. A final
 * comparison of cube roots decides whether the match is believable. SetBrightness has to fill the
 * compensation table before Follow, and PrepareFeatures must have run on the features.
 */
#include "enhance/lumastack/feature_tracking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

constexpr int kMaxIterations = 15;
constexpr int kIterationsPerHalving = 5;  // later steps are damped, which settles an oscillation
constexpr int kConvergedStep = 10;
constexpr int kTolerableStep = 20;

// Keeps Scale within 32 bits: 2^30 >> 11 is 2^19, and a mantissa of at most 2^11 in magnitude
// brings the product back to 2^30.
constexpr int64_t kMaxMismatch = 1 << 30;
constexpr int kMismatchShift = 11;  // makes room for the mantissas of the inverse matrix

// Mean residual per sample that is allowed on top of the frames' difference in brightness.
constexpr int kConvergedResidual = 160;
constexpr int kUnconvergedResidual = 320;

using Window = std::array<std::array<int32_t, kWindowSide>, kWindowSide>;

Point TopLeft(Point centre) { return centre - Point{kWindowReach, kWindowReach}; }

// Samples the window at a displaced position; false if it does not lie inside the plane.
LUMA_VECTORISED bool Interpolate(const ImagePlane& plane, Point position, Point displacement, Window& window) {
  const Point corner = TopLeft(position + (displacement >> kSubpixelBits));
  if (corner.x < 0 || corner.y < 0) return false;
  // The bound is one stricter than the window needs, because interpolation also reads the column
  // to its right and the row below it.
  if (corner.x + kWindowSide >= plane.width() || corner.y + kWindowSide >= plane.height()) return false;

  // The shift above rounds down, so the remainder is never negative: -100 splits into -1 pixel and
  // 156 / 256.
  const int32_t fx = displacement.x & (kSubpixels - 1);
  const int32_t fy = displacement.y & (kSubpixels - 1);
  for (int v = 0; v < kWindowSide; ++v) {
    const int16_t* above = plane.Row(corner.y + v) + corner.x;
    const int16_t* below = plane.Row(corner.y + v + 1) + corner.x;
    for (int u = 0; u < kWindowSide; ++u) {
      const int32_t upper = above[u] * (kSubpixels - fx) + above[u + 1] * fx;
      const int32_t lower = below[u] * (kSubpixels - fx) + below[u + 1] * fx;
      // The four weights add up to 2^16, so the sample stays between its neighbours and can still
      // index the level tables.
      window[v][u] = (upper * (kSubpixels - fy) + lower * fy) >> (2 * kSubpixelBits);
    }
  }
  return true;
}

// The windows' difference weighted by the gradients, or nothing if it grows too large.
std::optional<Point> Mismatch(const ImagePlane& reference, const Gradients& gradients, Point position,
                              const Window& window, std::span<const int32_t> compensated) {
  const Point corner = TopLeft(position);
  int64_t sum_x = 0;
  int64_t sum_y = 0;
  for (int v = 0; v < kWindowSide; ++v) {
    const int16_t* expected = reference.Row(corner.y + v) + corner.x;
    const int16_t* gx = gradients.x.Row(corner.y + v) + corner.x;
    const int16_t* gy = gradients.y.Row(corner.y + v) + corner.x;
    for (int u = 0; u < kWindowSide; ++u) {
      const int64_t error = expected[u] - compensated[window[v][u]];
      sum_x += gx[u] * error;
      sum_y += gy[u] * error;
    }
    // Checked row by row on 64-bit sums, which makes the later narrowing to int lossless.
    if (std::abs(sum_x) > kMaxMismatch || std::abs(sum_y) > kMaxMismatch) return std::nullopt;
  }
  return Point{static_cast<int>(sum_x), static_cast<int>(sum_y)};
}

// factor * mismatch, in subpixels.
int32_t Scale(ShortFloat factor, int32_t mismatch) {
  constexpr int kLargestShift = 31;
  // The mismatch has already lost 11 bits and the result gains 8 for subpixels, so both come off
  // the shift. For 1024 * 2^-30 and a mismatch of 2^20, (1024 * 512) >> 11 is 256, or one pixel.
  const auto shift = static_cast<uint8_t>(-factor.exponent - kMismatchShift - kSubpixelBits);
  // A 32-bit value can't be shifted by more than 31, so tiny factors stop there.
  return (factor.mantissa * (mismatch >> kMismatchShift)) >> std::min<int>(shift, kLargestShift);
}

Point NewtonStep(const FeatureRecord& feature, Point mismatch) {
  return {Scale(feature.inverse_xx, mismatch.x) + Scale(feature.inverse_xy, mismatch.y),
          Scale(feature.inverse_yy, mismatch.y) + Scale(feature.inverse_xy, mismatch.x)};
}

// Compares the window as sampled, without compensation; Follow's bound makes up for that with the
// mean difference.
int32_t Residual(const ImagePlane& reference, Point position, const Window& window,
                 std::span<const int32_t> cube_root) {
  const Point corner = TopLeft(position);
  int32_t sum = 0;
  for (int v = 0; v < kWindowSide; ++v) {
    const int16_t* expected = reference.Row(corner.y + v) + corner.x;
    for (int u = 0; u < kWindowSide; ++u) sum += std::abs(cube_root[expected[u]] - cube_root[window[v][u]]);
  }
  return sum;
}

}  // namespace

FeatureFollower::FeatureFollower(const ImagePlane& reference, const Gradients& gradients)
    : reference_(reference), gradients_(gradients) {
  for (int level = 0; level < kLevels; ++level) {
    // Stretches the dark end of the range: a level at an eighth of full scale lands at about half.
    cube_root_[level] = static_cast<int32_t>(kLevels * std::pow(static_cast<double>(level) / kLevels, 1.0 / 3));
  }
}

void FeatureFollower::SetBrightness(Brightness brightness) {
  // A frame half as bright as the reference has ratio 128, so its level 100 is read as 200.
  for (int level = 0; level < kLevels; ++level) compensated_[level] = level * Brightness::kEqual / brightness.ratio;
  mean_difference_ = brightness.mean_difference;
}

TrackResult FeatureFollower::Follow(const FeatureRecord& feature, const ImagePlane& current, Point start) const {
  Window window;
  Point displacement = start;
  Point step;
  bool converged = false;
  for (int iteration = 0; iteration < kMaxIterations && !converged; ++iteration) {
    if (!Interpolate(current, feature.position, displacement, window)) return {displacement, TrackStatus::kOutOfImage};
    const std::optional mismatch = Mismatch(reference_, gradients_, feature.position, window, compensated_);
    if (!mismatch) return {displacement, TrackStatus::kOverflow};
    step = NewtonStep(feature, *mismatch);
    // Rounds 0 to 4 take the full step, 5 to 9 half of it and 10 to 14 a quarter. Convergence is
    // judged by the step before damping, so damping alone can't pass for it.
    displacement = displacement + (step >> (iteration / kIterationsPerHalving));
    converged = IsWithin(step, kConvergedStep);
  }

  // The window still shows the place before the last step, so it is sampled again for the
  // residual.
  if (!Interpolate(current, feature.position, displacement, window)) return {displacement, TrackStatus::kOutOfImage};
  const int bound = std::abs(mean_difference_) + (converged ? kConvergedResidual : kUnconvergedResidual);
  if (Residual(reference_, feature.position, window, cube_root_) > bound * kWindowSide * kWindowSide) {
    return {displacement, TrackStatus::kLargeResidual};
  }
  // Running out of rounds is no failure in itself: a last step within the wider tolerance still
  // counts as tracked.
  return {displacement, IsWithin(step, kTolerableStep) ? TrackStatus::kTracked : TrackStatus::kNotConverged};
}

}  // namespace lumastack
