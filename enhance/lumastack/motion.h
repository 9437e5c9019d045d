#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "enhance/lumastack/feature_selection.h"
#include "enhance/lumastack/feature_tracking.h"
#include "enhance/lumastack/image.h"
#include "enhance/lumastack/similarity.h"

namespace lumastack {

// The same numbers in every call, whatever else in the process draws random numbers.
class SampleGenerator {
 public:
  // A number from 0 up to, but without, `bound`.
  size_t Below(size_t bound) {
    state_ = state_ * 1664525 + 1013904223;
    return (state_ >> 16) % bound;  // the low bits of such a generator repeat quickly
  }

 private:
  uint32_t state_ = 0;
};

// The positions of the features that were tracked, in feature order.
std::vector<FeaturePair> PairFeatures(std::span<const FeatureRecord> features, std::span<const TrackResult> results,
                                      Size size);

// Fits models to random samples of the pairs until one explains most of them, and refines it over those that it
// explains. Nothing if there are too few pairs or no such model turns up.
std::optional<MotionModel> EstimateMotion(std::span<const FeaturePair> pairs, Size size, SampleGenerator& generator);

}  // namespace lumastack
