/*
 * Follows the features of a burst from its first frame into the later ones, working from coarse to
 * fine. The first frame's pyramid and gradients are built once and serve as the reference, while
 * the luma plane and the current pyramid are overwritten for each new frame. A later frame is
 * matched as a whole on the coarse planes, compared in brightness on level 3, then refined on
 * level 2. The displacement this gives is the common start for following the features on level 1.
 */
#include "enhance/lumastack/tracker.h"

#include <algorithm>
#include <numeric>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/block_search.h"

namespace lumastack {
namespace {

constexpr float kSmoothingFactor = 0.01F;  // of the feature window's side
constexpr int kMaxFeatures = 50;
constexpr int kCentralSize = 350;

// In pixels of level 3: how far a frame may lie from the first one, and from the last one accepted.
constexpr int kMaxShift = 5;
constexpr int kMaxDrift = 3;

// The margins round down: a 41 x 30 plane gives a 20 x 15 block at {10, 7}.
Block CentralHalf(Size plane) {
  const Size half = plane / 2;
  return {{(plane.width - half.width) / 2, (plane.height - half.height) / 2}, half};
}

std::optional<Point> FindCoarseShift(const ImagePlane& reference, const ImagePlane& current, Point last) {
  const int radius = std::min(reference.width(), reference.height()) / 8;
  const Point shift = SearchBlock(reference, current, CentralHalf(reference.size()), last, radius);
  // After a last shift of {0, 0}, {4, 0} would pass the first test but fail the second.
  if (!IsWithin(shift, kMaxShift) || !IsWithin(shift - last, kMaxDrift)) return std::nullopt;
  return shift;
}

int32_t Sum(const ImagePlane& plane, Point origin, Size size) {
  int32_t sum = 0;
  for (int y = origin.y; y < origin.y + size.height; ++y) {
    const int16_t* row = plane.Row(y) + origin.x;
    sum = std::accumulate(row, row + size.width, sum);
  }
  return sum;
}

// Nothing if either frame is too dark to be scaled to the other.
std::optional<Brightness> CompareBrightness(const ImagePlane& reference, const ImagePlane& current, Point shift) {
  const auto [origin, size] = CentralHalf(reference.size());
  const int32_t reference_sum = Sum(reference, origin, size);
  // The block moves with the shift, so that both sums cover the same part of the scene.
  const int32_t current_sum = Sum(current, origin + shift, size);
  if (reference_sum == 0) return std::nullopt;
  const int ratio = current_sum * Brightness::kEqual / reference_sum;
  if (ratio == 0) return std::nullopt;
  return Brightness{ratio, (reference_sum - current_sum) / (size.width * size.height)};
}

// The coarse shift refined on level 2, as a displacement on level 1.
Point StartDisplacement(const Pyramid& reference, const Pyramid& current, Point coarse_shift) {
  const auto [origin, size] = CentralHalf(reference.level3.size());
  const Block doubled{origin * 2, {2 * size.width, 2 * size.height}};
  // Block and shift double from level 3 to level 2, and a radius of 1 recovers the pixel lost to
  // the coarser grid. A coarse {3, -1} starts at {6, -2}; if {7, -2} fits best, the result is {14,
  // -4} pixels of level 1, in subpixels.
  return SearchBlock(reference.level2, current.level2, doubled, coarse_shift * 2, 1) * (2 * kSubpixels);
}

}  // namespace

LUMA_VECTORISED void ExtractLuma(std::span<const uint8_t> frame, ImagePlane& luma) {
  const std::span samples = luma.samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(kPlaneUnitsPerLevel * frame[kBytesPerPixel * i + 1]);
  }
}

TrackerSetup SetUpTracker(Size frame) {
  const Kernels kernels = BuildKernels(kSmoothingFactor * kWindowSide);
  return {kernels, DeriveSelectionRules(frame, kernels.Border(), kMaxFeatures, kCentralSize)};
}

Tracker::Tracker(Size size, std::span<const uint8_t> first_frame)
    : setup_(SetUpTracker(size)),
      luma_(size),
      reference_(size),
      current_(size),
      gradients_(size),
      follower_(reference_.level1, gradients_) {
  // Each step reads what the one before has filled. The follower was handed the reference plane
  // and the gradients while they were still unfilled.
  ExtractLuma(first_frame, luma_);
  BuildPyramid(luma_, setup_.kernels, reference_);
  BuildGradients(reference_.level1, setup_.kernels, gradients_);
  features_ = SelectFeatures(gradients_, setup_.rules);
  PrepareFeatures(features_);
}

std::optional<std::vector<TrackResult>> Tracker::TrackFeatures(std::span<const uint8_t> frame, Point& coarse_shift) {
  ExtractLuma(frame, luma_);
  BuildPyramid(luma_, setup_.kernels, current_);

  const std::optional shift = FindCoarseShift(reference_.coarse, current_.coarse, coarse_shift);
  if (!shift) return std::nullopt;
  // Kept even if the brightness check below gives up, so the next search starts from here.
  coarse_shift = *shift;

  const std::optional brightness = CompareBrightness(reference_.level3, current_.level3, coarse_shift);
  if (!brightness) return std::nullopt;
  follower_.SetBrightness(*brightness);

  const Point start = StartDisplacement(reference_, current_, coarse_shift);
  std::vector<TrackResult> results;
  results.reserve(features_.size());
  for (const FeatureRecord& feature : features_) results.push_back(follower_.Follow(feature, current_.level1, start));
  return results;
}

}  // namespace lumastack
