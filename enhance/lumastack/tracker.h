#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "enhance/lumastack/feature_selection.h"
#include "enhance/lumastack/feature_tracking.h"
#include "enhance/lumastack/image.h"
#include "enhance/lumastack/pyramid.h"

namespace lumastack {

// Fills `luma` with the luma bytes of a frame of its size.
void ExtractLuma(std::span<const uint8_t> frame, ImagePlane& luma);

// The tracker's filters and rules for one size of frame.
struct TrackerSetup {
  Kernels kernels;
  SelectionRules rules;
};

TrackerSetup SetUpTracker(Size frame);

// Chooses features on the first frame of a burst and finds them again in each later one.
class Tracker {
 public:
  Tracker(Size size, std::span<const uint8_t> first_frame);
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;

  std::span<const FeatureRecord> features() const { return features_; }

  // One result for each feature, or nothing if the frame as a whole has moved too far or either frame is black.
  // `coarse_shift`, in pixels of level 3, is where the search starts; it is updated if the shift found is plausible.
  std::optional<std::vector<TrackResult>> TrackFeatures(std::span<const uint8_t> frame, Point& coarse_shift);

 private:
  const TrackerSetup setup_;
  ImagePlane luma_;
  Pyramid reference_;
  Pyramid current_;
  Gradients gradients_;
  FeatureFollower follower_;
  std::vector<FeatureRecord> features_;
};

}  // namespace lumastack
