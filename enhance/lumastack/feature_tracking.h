#pragma once

#include <array>
#include <cstdint>

#include "enhance/lumastack/feature_selection.h"
#include "enhance/lumastack/image.h"
#include "enhance/lumastack/pyramid.h"

namespace lumastack {

// Displacements are in 1/256 pixel of level 1.
inline constexpr int kSubpixelBits = 8;
inline constexpr int kSubpixels = 1 << kSubpixelBits;

enum class TrackStatus : uint8_t {
  kTracked = 0,
  kOverflow = 1,  // the windows differ too much for the step's fixed point
  kNotConverged = 3,
  kOutOfImage = 4,
  kLargeResidual = 5,
};

struct TrackResult {
  Point displacement;
  TrackStatus status;
};

// How bright a frame is against the reference.
struct Brightness {
  static constexpr int kEqual = 256;

  int ratio = kEqual;       // above 0
  int mean_difference = 0;  // reference less frame
};

// Follows single features from the reference into another frame, by Newton steps on level 1.
class FeatureFollower {
 public:
  // Keeps both references.
  FeatureFollower(const ImagePlane& reference, const Gradients& gradients);

  // To be called for each new frame, before Follow.
  void SetBrightness(Brightness brightness);

  TrackResult Follow(const FeatureRecord& feature, const ImagePlane& current, Point start) const;

 private:
  static constexpr int kLevels = 256 * kPlaneUnitsPerLevel;

  const ImagePlane& reference_;
  const Gradients& gradients_;
  std::array<int32_t, kLevels> cube_root_{};    // evens out the residual between dark and bright windows
  std::array<int32_t, kLevels> compensated_{};  // a level of the frame at the brightness of the reference
  int mean_difference_ = 0;
};

}  // namespace lumastack
