#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "enhance/lumastack/image.h"
#include "enhance/lumastack/pyramid.h"

namespace lumastack {

// A feature is the square window of level 1 around its position.
inline constexpr int kWindowReach = 15;
inline constexpr int kWindowSide = 2 * kWindowReach + 1;

// mantissa * 2^exponent with 11 significant bits: a float that the tracker can apply with integers alone.
struct ShortFloat {
  static ShortFloat From(float value);

  int32_t mantissa = 0;
  int32_t exponent = 0;
};

struct FeatureRecord {
  Point position;   // on level 1
  int32_t gxx = 0;  // the window's gradient matrix ...
  int32_t gxy = 0;
  int32_t gyy = 0;
  int32_t lambda_min = 0;  // ... its eigenvalues ...
  int32_t lambda_max = 0;
  ShortFloat inverse_xx{};  // ... and its inverse, once PrepareFeatures has run
  ShortFloat inverse_xy{};
  ShortFloat inverse_yy{};
};

// Where features may lie and how good they must be. Lengths are in pixels of level 1.
struct SelectionRules {
  int grid_step;
  Point margin;            // kept free at each edge
  int suppression_radius;  // the grid cells around a feature that no other may take
  int32_t first_threshold;
  int max_features;
};

// Confines the features to a central square whose side would be `central_size` in a frame of 640 x 480, and keeps
// them `filter_border` away from the edges of level 1.
SelectionRules DeriveSelectionRules(Size frame, int filter_border, int max_features, int central_size);

// The best-textured windows, spread over the four quarters of the picture.
std::vector<FeatureRecord> SelectFeatures(const Gradients& gradients, const SelectionRules& rules);

// Inverts each feature's gradient matrix.
void PrepareFeatures(std::span<FeatureRecord> features);

}  // namespace lumastack
