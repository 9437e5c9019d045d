/*
 * Fits a motion model to pairs of positions in two ways. FitTwoPairs solves directly for a model
 * through two pairs and turns down implausible ones, which makes it cheap enough to try on many
 * samples. FitLeastSquares takes any larger set, writes two linear equations for each pair and
 * solves them by QR decomposition, without checking the result for plausibility.
 */
#include "enhance/lumastack/similarity.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace lumastack {
namespace {

constexpr float kMinSquaredScale = 0.5F;
constexpr float kMaxSquaredScale = 2.0F;

// The columns of an equation: the factors of the four unknowns, and what their sum should come to.
enum Column : size_t { kTx, kTy, kA, kB, kTarget };
constexpr size_t kUnknowns = kTarget;
using Equation = std::array<float, kUnknowns + 1>;

float ToPixels(int units) { return static_cast<float>(units) / kPairUnitsPerPixel; }

// One Householder reflection, which clears `column` below the diagonal. Those entries are not used again, so they
// are left holding the reflection's vector.
void Reflect(std::span<Equation> equations, size_t column) {
  const std::span rows = equations.subspan(column);
  float squares = 0;
  for (const Equation& row : rows) squares += row[column] * row[column];
  const float leading = rows.front()[column];
  // The sign is opposite to the leading entry's, so the subtraction below adds magnitudes and
  // loses no precision.
  const float diagonal = leading < 0 ? std::sqrt(squares) : -std::sqrt(squares);

  // This length makes the vector's squared norm 2, so the reflection needs no further factor. For
  // a column of 3 and 4 the diagonal is -5, the length sqrt(40) and the vector (8, 4) / sqrt(40).
  // A column of zeros would divide by 0.
  const float length = std::sqrt((diagonal - leading) * diagonal);
  rows.front()[column] -= diagonal;
  for (Equation& row : rows) row[column] /= length;

  for (size_t other = column + 1; other <= kTarget; ++other) {
    float projection = 0;
    for (const Equation& row : rows) projection += row[column] * row[other];
    for (Equation& row : rows) row[other] -= projection * row[column];
  }
  // The diagonal goes in last, since the loop above still needs the vector's first entry in its
  // place.
  rows.front()[column] = diagonal;
}

std::array<float, kUnknowns> Solve(std::span<Equation> equations) {
  for (size_t column = 0; column < kUnknowns; ++column) Reflect(equations, column);
  std::array<float, kUnknowns> solution{};
  // After the reflections the first four rows form a triangle, solved from the last unknown
  // upwards. The rows below hold only the error that no model can remove.
  for (size_t row = kUnknowns; row-- > 0;) {
    float rest = equations[row][kTarget];
    for (size_t known = row + 1; known < kUnknowns; ++known) rest -= equations[row][known] * solution[known];
    solution[row] = rest / equations[row][row];
  }
  return solution;
}

}  // namespace

std::optional<MotionModel> FitTwoPairs(const FeaturePair& first, const FeaturePair& second, Size size) {
  const Point from_sum = first.reference + second.reference;
  const Point to_sum = first.current + second.current;
  const Point moved = to_sum - from_sum;
  // The sums hold twice the mean movement: at a width of 640 the limit of 40960 units is 320
  // pixels for the midpoint.
  if (std::abs(moved.x) >= kPairUnitsPerPixel * size.width || std::abs(moved.y) >= kPairUnitsPerPixel * size.height) {
    return std::nullopt;
  }

  // The difference cancels the translation and leaves only scale and rotation. The shift loses
  // nothing, as reference positions are whole pixels.
  const Point from = (first.reference - second.reference) >> kPairFractionBits;
  const Point to = first.current - second.current;
  // Two pairs with the same reference position fix no scale or rotation, and would divide by zero
  // below.
  if (from == Point{}) return std::nullopt;
  const float scale = 1 / static_cast<float>(kPairUnitsPerPixel * (from.x * from.x + from.y * from.y));
  // A step from (10, 0) pixels to (0, 640) units gives a = 0 and b = 6400 / 6400 = 1, a quarter
  // turn.
  const float a = static_cast<float>(from.x * to.x + from.y * to.y) * scale;
  const float b = static_cast<float>(from.x * to.y - from.y * to.x) * scale;
  const float squared_scale = a * a + b * b;
  if (squared_scale <= kMinSquaredScale || squared_scale >= kMaxSquaredScale) return std::nullopt;

  // If both points move 16 pixels right, the sums differ by 2 * 16 * 64 = 2048, which makes tx 1.
  constexpr float kSumToTranslation = 1.0F / (2 * kPairUnitsPerPixel * MotionModel::kPixelsPerUnit);
  const auto x = static_cast<float>(from_sum.x);
  const auto y = static_cast<float>(from_sum.y);
  return MotionModel{.a = a,
                     .b = b,
                     .tx = (static_cast<float>(to_sum.x) - (a * x - b * y)) * kSumToTranslation,
                     .ty = (static_cast<float>(to_sum.y) - (b * x + a * y)) * kSumToTranslation};
}

MotionModel FitLeastSquares(std::span<const FeaturePair> pairs) {
  std::vector<Equation> equations;
  for (const auto& [reference, current] : pairs) {
    const float x = ToPixels(reference.x);
    const float y = ToPixels(reference.y);
    // The unknowns stand in the order tx, ty, a, b, with the translation in whole pixels until the
    // division at the end.
    equations.push_back({1, 0, x, -y, ToPixels(current.x)});
    equations.push_back({0, 1, y, x, ToPixels(current.y)});
  }
  const std::array solution = Solve(equations);
  return {.a = solution[kA],
          .b = solution[kB],
          .tx = solution[kTx] / MotionModel::kPixelsPerUnit,
          .ty = solution[kTy] / MotionModel::kPixelsPerUnit};
}

}  // namespace lumastack
