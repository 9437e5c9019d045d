// The selection and the following of features worked out again, a rule at a time, for a 320 x 240 burst, so that a
// test can compare the tracker with it to the last bit. Only the filtered planes come from the library, whose filters
// are checked against their own definition.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "enhance/lumastack/feature_selection.h"
#include "enhance/lumastack/feature_tracking.h"
#include "enhance/lumastack/pyramid.h"

namespace lumastack::test {

class TrackingByRule {
 public:
  explicit TrackingByRule(std::span<const uint8_t> first_frame);

  const std::vector<FeatureRecord>& features() const { return features_; }

  std::optional<std::vector<TrackResult>> TrackFeatures(std::span<const uint8_t> frame, Point& coarse_shift) const;

 private:
  Pyramid PyramidOf(std::span<const uint8_t> frame) const;
  void Select();
  TrackResult Follow(const FeatureRecord& feature, const ImagePlane& current, Point start, Brightness brightness) const;

  Kernels kernels_;
  Pyramid reference_;
  Gradients gradients_;
  std::vector<int> cube_root_;
  std::vector<FeatureRecord> features_;
};

}  // namespace lumastack::test
