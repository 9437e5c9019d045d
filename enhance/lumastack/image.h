#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumastack {

struct Point {
  int x = 0;
  int y = 0;

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Point operator*(Point a, int factor) { return {a.x * factor, a.y * factor}; }
  friend constexpr Point operator>>(Point a, int bits) { return {a.x >> bits, a.y >> bits}; }
};

constexpr bool IsWithin(Point offset, int limit) {
  return -limit <= offset.x && offset.x <= limit && -limit <= offset.y && offset.y <= limit;
}

struct Size {
  int width = 0;
  int height = 0;

  constexpr size_t Pixels() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  friend constexpr bool operator==(Size, Size) = default;
  friend constexpr Size operator/(Size size, int divisor) { return {size.width / divisor, size.height / divisor}; }
};

inline constexpr Size kQvga{320, 240};
inline constexpr Size kVga{640, 480};

// A frame holds a chroma byte and a luma byte for each pixel: U for the even pixel of a pair, V for the odd one.
inline constexpr int kBytesPerPixel = 2;

// A rectangle of samples, row by row.
template <typename Sample>
class Plane {
 public:
  explicit Plane(Size size) : size_(size), samples_(size.Pixels()) {}

  Size size() const { return size_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }

  std::span<Sample> samples() { return samples_; }
  std::span<const Sample> samples() const { return samples_; }
  Sample* Row(int y) { return samples_.data() + static_cast<ptrdiff_t>(y) * size_.width; }
  const Sample* Row(int y) const { return samples_.data() + static_cast<ptrdiff_t>(y) * size_.width; }

 private:
  Size size_;
  std::vector<Sample> samples_;
};

// Luma times 16, or something filtered from it.
using ImagePlane = Plane<int16_t>;
inline constexpr int kPlaneUnitsPerLevel = 16;

}  // namespace lumastack
