#pragma once

#include <optional>
#include <span>

#include "enhance/lumastack/image.h"

namespace lumastack {

inline constexpr int kPairFractionBits = 6;
inline constexpr int kPairUnitsPerPixel = 1 << kPairFractionBits;

// Where a feature lies in the first frame and in a later one, in 1/64 pixel from the centre of the picture.
struct FeaturePair {
  Point reference;  // always on a whole pixel
  Point current;
};

// Scale, rotation and translation from the first frame to a later one, about the centre of the picture:
//   x' = a x - b y + 16 tx
//   y' = b x + a y + 16 ty
struct MotionModel {
  static constexpr int kPixelsPerUnit = 16;  // of the translation, which so needs no more bits than a and b

  float a = 1;
  float b = 0;
  float tx = 0;
  float ty = 0;
};

// The model that carries both pairs exactly, unless it moves them by half the picture or halves or doubles its area.
std::optional<MotionModel> FitTwoPairs(const FeaturePair& first, const FeaturePair& second, Size size);

// The model with the least squared error. At least two of the reference positions must differ.
MotionModel FitLeastSquares(std::span<const FeaturePair> pairs);

}  // namespace lumastack
