/*
 * Takes each pixel pair from YUV to RGB, shifts red and blue, and converts it back in place. The
 * coefficients come from the tuning, whose RGB to YUV matrix is inverted by LU decomposition, or
 * are built in if the tuning is out of range. All are in 1/256, and their size decides whether the
 * loop runs in 32 or 64 bits.
 */
#include "enhance/lumastack/colour_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/colour.h"

namespace lumastack {
namespace {

constexpr int kFractionBits = 8;
constexpr int kUnity = 1 << kFractionBits;
constexpr int kTuningUnity = 64;

// In 1/256.
struct Coefficients {
  Rgb<int> from_u;  // what U adds to each channel
  Rgb<int> from_v;
  Rgb<int> to_u;  // what each channel adds to U
  Rgb<int> to_v;
};

constexpr Coefficients kBuiltIn{
    .from_u = {79, -104, 385},
    .from_v = {371, -189, 21},
    .to_u = {-59, -97, 156},
    .to_v = {136, -85, -51},
};

constexpr size_t kRank = 3;
using Vector = std::array<float, kRank>;
using Matrix = std::array<Vector, kRank>;
// Numbers the rows of the RGB to YUV matrix, and so the columns of its inverse.
enum Component : size_t { kY, kU, kV };

// A regular matrix as lower and upper triangle, with scaled partial pivoting.
class LuDecomposition {
 public:
  explicit LuDecomposition(const Matrix& matrix) : lu_(matrix) {
    Vector scales{};
    for (size_t row = 0; row < kRank; ++row) {
      // Pivots are compared relative to the largest entry of their row, so a row with large gains
      // is not preferred just for its scale. A row of zeros would divide by 0 here.
      scales[row] = 1 / std::max({std::abs(lu_[row][0]), std::abs(lu_[row][1]), std::abs(lu_[row][2])});
    }
    for (size_t column = 0; column < kRank; ++column) {
      const auto weight = [&](size_t row) { return scales[row] * std::abs(lu_[row][column]); };
      size_t pivot = column;
      for (size_t row = column + 1; row < kRank; ++row) {
        if (weight(row) > weight(pivot)) pivot = row;
      }
      // Whole rows change places, with the multipliers already stored in them, so the lower
      // triangle stays in step. `order_` remembers which original row ended up where.
      std::swap(lu_[column], lu_[pivot]);
      std::swap(scales[column], scales[pivot]);
      std::swap(order_[column], order_[pivot]);
      Eliminate(column);
    }
  }

  // Solves matrix * x = the unit vector of `column`: first down the lower triangle, then up the
  // upper one.
  Vector InverseColumn(size_t column) const {
    Vector x{};
    for (size_t row = 0; row < kRank; ++row) {
      // The unit vector has to follow the row swaps, so its 1 goes where original row `column` now
      // stands.
      x[row] = order_[row] == column ? 1 : 0;
      for (size_t known = 0; known < row; ++known) x[row] -= lu_[row][known] * x[known];
    }
    for (size_t row = kRank; row-- > 0;) {
      for (size_t known = row + 1; known < kRank; ++known) x[row] -= lu_[row][known] * x[known];
      x[row] /= lu_[row][row];
    }
    return x;
  }

 private:
  void Eliminate(size_t column) {
    for (size_t row = column + 1; row < kRank; ++row) {
      // The multiplier is kept in the place that elimination would make 0. The lower triangle's
      // diagonal of ones is not stored, which is why the first pass of InverseColumn does not
      // divide.
      lu_[row][column] /= lu_[column][column];
      for (size_t rest = column + 1; rest < kRank; ++rest) lu_[row][rest] -= lu_[row][column] * lu_[column][rest];
    }
  }

  Matrix lu_;
  std::array<size_t, kRank> order_{0, 1, 2};
};

Rgb<int> ToFixedPoint(const Vector& weights) {
  // Truncates toward zero: 0.299 gives 76, not 77.
  const auto fixed = [](float weight) { return static_cast<int>(weight * kUnity); };
  return {fixed(weights[0]), fixed(weights[1]), fixed(weights[2])};
}

// A gain of 64 means 1.0. With both crosses below 1 the U and V rows cannot be multiples of each
// other, which keeps the matrix regular; a gain of 0 would make a row of zeros.
bool IsTuned(uint8_t gain, uint8_t cross) { return gain > 0 && gain < 2 * kTuningUnity && cross < kTuningUnity; }

Coefficients ChooseCoefficients(const EnhanceParams& params) {
  // One bad value discards the whole tuning, for red and blue alike.
  if (!IsTuned(params.RYGain, params.RYMatrix) || !IsTuned(params.BYGain, params.BYMatrix)) return kBuiltIn;
  const auto share = [](uint8_t byte) { return static_cast<float>(byte) / kTuningUnity; };
  const float red_gain = share(params.RYGain);
  const float red_cross = share(params.RYMatrix);
  const float blue_gain = share(params.BYGain);
  const float blue_cross = share(params.BYMatrix);
  // The U and V rows each sum to 0, so grey has no chroma. BYGain 64 and BYMatrix 16 give U the
  // weights -0.25, -0.75 and 1.
  const Matrix to_yuv{{
      {0.299F, 0.587F, 0.114F},
      {-blue_gain * blue_cross, (blue_cross - 1) * blue_gain, blue_gain},
      {red_gain, (red_cross - 1) * red_gain, -red_gain * red_cross},
  }};
  const LuDecomposition lu(to_yuv);
  // The Y column of the inverse is not needed: the Y weights sum to 1 and the others to 0, so it
  // is all ones, and Convert simply adds the luma to each channel.
  return {.from_u = ToFixedPoint(lu.InverseColumn(kU)),
          .from_v = ToFixedPoint(lu.InverseColumn(kV)),
          .to_u = ToFixedPoint(to_yuv[kU]),
          .to_v = ToFixedPoint(to_yuv[kV])};
}

struct Conversion {
  Coefficients matrix;
  int64_t red_offset;
  int64_t blue_offset;
};

// True of any sensible tuning. A matrix close to singular has a huge inverse, and needs 64 bits.
bool FitsIn32Bits(const Conversion& conversion) {
  // At 16 frames the chroma is at most 8192 from neutral, so a product with 4096 is at most 2^25.
  // The weights back to U and V need no check, since gains below 2 keep them under 512.
  constexpr int kMaxCoefficient = 16 * kUnity;
  constexpr int64_t kMaxOffset = 1 << 24;
  const auto is_small = [](Rgb<int> c) {
    return std::max({std::abs(c.red), std::abs(c.green), std::abs(c.blue)}) <= kMaxCoefficient;
  };
  return is_small(conversion.matrix.from_u) && is_small(conversion.matrix.from_v) &&
         std::max(std::abs(conversion.red_offset), std::abs(conversion.blue_offset)) <= kMaxOffset;
}

// Inlined so that the loop is compiled inside each vector form of ConvertIn32Bits.
template <typename Integer>
[[gnu::always_inline]] inline void Convert(const Conversion conversion, Accumulator& sum) {
  const Coefficients& matrix = conversion.matrix;
  const auto red_offset = static_cast<Integer>(conversion.red_offset);
  const auto blue_offset = static_cast<Integer>(conversion.blue_offset);
  const Integer neutral = sum.Neutral();
  const auto limit = [largest = Integer{sum.Largest()}](Integer value) { return Clamp<Integer>(value, 0, largest); };
  const auto entry = [&](Integer value) { return static_cast<uint16_t>(limit(value)); };
  const auto chroma = [&](Rgb<int> weights, Rgb<Integer> c) {
    return entry(neutral + ((weights.red * c.red + weights.green * c.green + weights.blue * c.blue) >> kFractionBits));
  };

  for (PixelPair& pair : sum.pairs()) {
    const Integer u = pair.u - neutral;
    const Integer v = pair.v - neutral;
    const Integer red = ((u * matrix.from_u.red + v * matrix.from_v.red) >> kFractionBits) + red_offset;
    const Integer green = (u * matrix.from_u.green + v * matrix.from_v.green) >> kFractionBits;
    const Integer blue = ((u * matrix.from_u.blue + v * matrix.from_v.blue) >> kFractionBits) + blue_offset;
    // Green is not clamped here, only the results are. With the built-in matrix, one frame, no
    // offsets, y0 = 400, u 100 above neutral and v neutral, the channels are 430, 359 and 550,
    // which convert back to a luma of 399 and u 100 above neutral.
    const Rgb<Integer> first{limit(pair.y0 + red), pair.y0 + green, limit(pair.y0 + blue)};
    const Rgb<Integer> second{limit(pair.y1 + red), pair.y1 + green, limit(pair.y1 + blue)};
    // The pair shares one chroma, and it is taken from the first pixel; the second gives only its
    // luma.
    pair = {chroma(matrix.to_u, first), entry(ToLuma(first)), chroma(matrix.to_v, first), entry(ToLuma(second))};
  }
}

LUMA_VECTORISED void ConvertIn32Bits(const Conversion& conversion, Accumulator& sum) {
  Convert<int32_t>(conversion, sum);
}

}  // namespace

bool ConvertColourMatrix(Accumulator& sum, const EnhanceParams& params) {
  if (params.ColorGainA == 0 || params.ColorGainB == 0) return false;
  const int64_t black = int64_t{params.BlackOffset} * sum.Level();
  // Black offset 16 over two frames is 16 * 8 = 128 in the sum. A gain of 1.5 has made it 192, and
  // the offset of -128 * 128 / 256 = -64 brings it back.
  const auto offset = [black](float gain) { return (Truncate<int32_t>((1 - gain) * kUnity) * black) >> kFractionBits; };
  const Conversion conversion{ChooseCoefficients(params), offset(params.ColorGainA), offset(params.ColorGainB)};
  if (FitsIn32Bits(conversion)) {
    ConvertIn32Bits(conversion, sum);
  } else {
    Convert<int64_t>(conversion, sum);
  }
  return true;
}

}  // namespace lumastack
