#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "enhance/lumastack/image.h"

namespace lumastack {

inline constexpr int kUnitsPerLevel = 4;  // what one byte level of one frame adds to the sum
inline constexpr int kFullScalePerFrame = 256 * kUnitsPerLevel;
inline constexpr int kMaxFrames = 16;

// The summed bytes of two neighbouring pixels, in frame order.
struct PixelPair {
  uint16_t u;
  uint16_t y0;
  uint16_t v;
  uint16_t y1;

  friend constexpr bool operator==(PixelPair, PixelPair) = default;
};
inline constexpr int kBytesPerPair = 2 * kBytesPerPixel;

// The sum of the frames so far, on the pixel grid of the first. The finishing stages work on it in place.
class Accumulator {
 public:
  explicit Accumulator(Size size) : pairs_({size.width / 2, size.height}) {}

  Size size() const { return {2 * pairs_.width(), pairs_.height()}; }
  int pairs_per_row() const { return pairs_.width(); }
  std::span<PixelPair> pairs() { return pairs_.samples(); }
  std::span<const PixelPair> pairs() const { return pairs_.samples(); }
  PixelPair* Row(int y) { return pairs_.Row(y); }
  const PixelPair* Row(int y) const { return pairs_.Row(y); }

  int frames() const { return frames_; }
  void CountFrame() { ++frames_; }

  int FullScale() const { return frames_ * kFullScalePerFrame; }
  int Largest() const { return FullScale() - 1; }
  int Neutral() const { return FullScale() / 2; }         // the chroma of grey
  int Level() const { return frames_ * kUnitsPerLevel; }  // one byte level of the output

 private:
  Plane<PixelPair> pairs_;
  int frames_ = 0;
};

// Shared by the finishing stages, one after the other, for their histograms and curves.
using WorkTable = std::array<uint16_t, size_t{kMaxFrames} * kFullScalePerFrame>;

// The histograms, the balance curve and the chroma curve span this many levels: the full scale of eight frames.
inline constexpr int kTableLevels = 8192;

}  // namespace lumastack
