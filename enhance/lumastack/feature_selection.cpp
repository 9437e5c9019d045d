/*
 * Finds the windows of level 1 that can be followed best, which are those with strong gradients in
 * two directions, so that the smaller eigenvalue of their gradient matrix is large. SelectFeatures
 * measures one candidate per grid cell, then takes the best again and again and empties the cells
 * around each pick. PrepareFeatures afterwards turns the matrices into the inverses that the
 * tracker's steps are built on. DeriveSelectionRules supplies the spacing, margins and thresholds
 * for all this.
 */
#include "enhance/lumastack/feature_selection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

// For 320 x 240; they grow with the size.
constexpr int kBaseGridStep = 4;
constexpr int kBaseThreshold = 500;
constexpr int kBaseDistance = 10;

constexpr int kFeaturesPerQuarter = 10;
constexpr int kBestToThreshold = 8;  // the threshold drops until the best cell is this many times above it

// Two Newton steps from a straight-line guess, on the value scaled up to 2^24 or more.
uint32_t IntegerSqrt(uint32_t value) {
  // Zero would never leave the scaling loop below.
  if (value == 0) return 0;
  int scale = 0;
  // Each factor of 4 in the value is a factor of 2 in the root, which the last shift takes back.
  // For 100, nine rounds give 26214400, whose root comes out as 5120, and 5120 >> 9 is 10.
  for (; value < 1U << 24; value *= 4) ++scale;
  uint32_t root = 2816 + 11 * (value >> 17);
  root = (root + value / root) >> 1;
  root = (root + value / root) >> 1;
  return root >> scale;
}

// Reads 15 pixels to every side of the position, so the margin in the rules has to be at least
// that wide.
LUMA_VECTORISED void SumGradientMatrix(const Gradients& gradients, FeatureRecord& feature) {
  const Point corner = feature.position - Point{kWindowReach, kWindowReach};
  int32_t gxx = 0;
  int32_t gxy = 0;
  int32_t gyy = 0;
  for (int y = corner.y; y < corner.y + kWindowSide; ++y) {
    const int16_t* gx = gradients.x.Row(y) + corner.x;
    const int16_t* gy = gradients.y.Row(y) + corner.x;
    for (int i = 0; i < kWindowSide; ++i) {
      gxx += gx[i] * gx[i];
      gxy += gx[i] * gy[i];
      gyy += gy[i] * gy[i];
    }
  }
  feature.gxx = gxx;
  feature.gxy = gxy;
  feature.gyy = gyy;
}

// The eigenvalues are the mean of gxx and gyy, plus and minus half of sqrt((gxx - gyy)^2 + 4
// gxy^2). With gxx 100, gyy 60 and gxy 15 the root is 50 and the mean 80, which gives 55 and 105.
void FindEigenvalues(FeatureRecord& feature) {
  // With the matrix cut to 12 bits, the discriminant stays below 2^27.
  constexpr int kKeptBits = 12;
  const auto largest = static_cast<uint32_t>(std::max(feature.gxx, feature.gyy));
  // The larger diagonal entry may set the cut for all three, since gxy can't exceed it in
  // magnitude.
  const int cut = std::max(static_cast<int>(std::bit_width(largest)) - kKeptBits, 0);
  const int32_t difference = (feature.gxx >> cut) - (feature.gyy >> cut);
  const int32_t cross = feature.gxy >> cut;
  const auto spread = static_cast<int32_t>(IntegerSqrt(difference * difference + 4 * cross * cross) << cut);
  const int32_t mean = (feature.gxx + feature.gyy) / 2;
  feature.lambda_min = mean - spread / 2;
  feature.lambda_max = mean + spread / 2;
}

// The cells from `first` up to, but without, `end`.
struct CellRange {
  Point first;
  Point end;
};

// The candidates, one for each grid cell that is usable and not yet near a chosen feature.
class CellGrid {
 public:
  CellGrid(const Gradients& gradients, const SelectionRules& rules) : cells_(gradients.x.size() / rules.grid_step) {
    const Point end = Point{gradients.x.width(), gradients.x.height()} - rules.margin;
    for (int row = 0; row < cells_.height(); ++row) {
      for (int column = 0; column < cells_.width(); ++column) {
        // A cell's position is its index times the step, which lets SelectFeatures get the index
        // back by division. Cells within the margin stay empty.
        const Point at = Point{column, row} * rules.grid_step;
        if (at.x < rules.margin.x || at.x >= end.x || at.y < rules.margin.y || at.y >= end.y) continue;
        FeatureRecord candidate{.position = at};
        SumGradientMatrix(gradients, candidate);
        FindEigenvalues(candidate);
        cells_.Row(row)[column] = candidate;
      }
    }
  }

  CellRange All() const { return {{0, 0}, {cells_.width(), cells_.height()}}; }

  // The candidate with the largest smaller eigenvalue above `threshold`; of equals, the first in row order.
  std::optional<FeatureRecord> Best(CellRange range, int32_t threshold) const {
    std::optional<FeatureRecord> best;
    for (int row = range.first.y; row < range.end.y; ++row) {
      for (int column = range.first.x; column < range.end.x; ++column) {
        const auto& cell = cells_.Row(row)[column];
        if (!cell || cell->lambda_min <= threshold) continue;
        best = cell;
        threshold = cell->lambda_min;
      }
    }
    return best;
  }

  // Even a radius of 0 empties the chosen cell itself; otherwise Best would return it again.
  void Suppress(Point cell, int radius) {
    for (int row = std::max(cell.y - radius, 0); row <= std::min(cell.y + radius, cells_.height() - 1); ++row) {
      for (int column = std::max(cell.x - radius, 0); column <= std::min(cell.x + radius, cells_.width() - 1);
           ++column) {
        cells_.Row(row)[column].reset();
      }
    }
  }

 private:
  Plane<std::optional<FeatureRecord>> cells_;
};

// Lowers the threshold for pictures with little texture: from 500 and a best cell of 3000, 8 * 500
// is too much but 8 * 250 is not, so 250 is used. Since the best is above 0, the halving ends at 0
// at the latest.
int32_t ChooseThreshold(const CellGrid& grid, int32_t threshold) {
  const std::optional best = grid.Best(grid.All(), 0);
  if (!best) return 0;
  while (kBestToThreshold * threshold > best->lambda_min) threshold /= 2;
  return threshold;
}

}  // namespace

ShortFloat ShortFloat::From(float value) {
  constexpr int kFractionBits = 23;
  constexpr int kExponentBias = 127;
  constexpr int kDroppedBits = 13;
  constexpr uint32_t kLeadingOne = 1U << kFractionBits;
  const auto bits = std::bit_cast<uint32_t>(value);
  const auto significand = static_cast<int32_t>(kLeadingOne | (bits & (kLeadingOne - 1)));
  // The cast drops the sign bit, which sits just above the eight exponent bits.
  const auto biased_exponent = static_cast<uint8_t>(bits >> kFractionBits);
  // 1.0 becomes 1024 * 2^-10 and -1.5 becomes -1536 * 2^-10. Zero gets the leading one too and
  // ends up as 1024 * 2^-137, which is next to nothing.
  return {.mantissa = (std::signbit(value) ? -significand : significand) >> kDroppedBits,
          .exponent = biased_exponent - kExponentBias - kFractionBits + kDroppedBits};
}

// Works in frame pixels and halves only the margin for level 1. With 640 x 480, a filter border of
// 5 and a central size of 400, the insets are 110 and 30, so the margin is 60 by 20. The distance
// shrinks from 20 to 14, which at a grid step of 8 is a radius of 1.
SelectionRules DeriveSelectionRules(Size frame, int filter_border, int max_features, int central_size) {
  const int scale = frame.width / kQvga.width;
  const int border = 2 * filter_border;
  const int above_square = (frame.height - central_size * frame.height / kVga.height) / 2;
  const int beside_square = above_square + (frame.width - frame.height) / 2;
  const Point inset{std::max(beside_square - border, 0), std::max(above_square - border, 0)};

  // Features stand closer together as the margins leave them less room.
  const int usable_area = (frame.width - 2 * (border + inset.x)) * (frame.height - 2 * (border + inset.y));
  const int whole_area = (frame.width - 2 * border) * (frame.height - 2 * border);
  const float shrink = std::sqrt(static_cast<float>(usable_area) / static_cast<float>(whole_area));
  const int distance = static_cast<int>(static_cast<float>(kBaseDistance * scale) * shrink);

  const int grid_step = kBaseGridStep * scale;
  return {.grid_step = grid_step,
          .margin = {filter_border + inset.x / 2, filter_border + inset.y / 2},
          .suppression_radius = distance / grid_step,
          .first_threshold = kBaseThreshold * scale * scale,
          .max_features = max_features};
}

std::vector<FeatureRecord> SelectFeatures(const Gradients& gradients, const SelectionRules& rules) {
  CellGrid grid(gradients, rules);
  const int32_t threshold = ChooseThreshold(grid, rules.first_threshold);

  std::vector<FeatureRecord> features;
  // Stops early once nothing in the range beats the threshold. Suppression ignores the range, so a
  // pick near a border also empties cells of the next quarter.
  const auto pick = [&](CellRange range, int count) {
    for (; count > 0; --count) {
      const std::optional best = grid.Best(range, threshold);
      if (!best) return;
      features.push_back(*best);
      grid.Suppress({best->position.x / rules.grid_step, best->position.y / rules.grid_step}, rules.suppression_radius);
    }
  };
  const Point end = grid.All().end;
  const Point middle = end >> 1;
  pick({{0, 0}, middle}, kFeaturesPerQuarter);
  pick({{0, middle.y}, {middle.x, end.y}}, kFeaturesPerQuarter);
  pick({{middle.x, 0}, {end.x, middle.y}}, kFeaturesPerQuarter);
  pick({middle, end}, kFeaturesPerQuarter);
  // Places that a quarter could not fill go to the best cells left anywhere.
  pick(grid.All(), rules.max_features - static_cast<int>(features.size()));
  return features;
}

// The inverse of a symmetric 2 x 2 matrix swaps the diagonal, negates gxy and divides by the
// determinant, which is the product of the eigenvalues. Selected features have a smaller
// eigenvalue above 0, so the division holds. The product is taken in floating point because it can
// exceed 32 bits.
void PrepareFeatures(std::span<FeatureRecord> features) {
  for (FeatureRecord& feature : features) {
    const float scale = 1 / (static_cast<float>(feature.lambda_max) * static_cast<float>(feature.lambda_min));
    feature.inverse_xx = ShortFloat::From(static_cast<float>(feature.gyy) * scale);
    feature.inverse_xy = ShortFloat::From(-(static_cast<float>(feature.gxy) * scale));
    feature.inverse_yy = ShortFloat::From(static_cast<float>(feature.gxx) * scale);
  }
}

}  // namespace lumastack
