/*
 * Renders frames of a synthetic wall from a formula and measures pictures. Shoot goes through the
 * poses, carries each pixel back into the scene, reads Texture there and adds Noise; InnerMean is
 * the common loop behind both measurements. The randomness comes from Hash of a seed and an index,
 * so equal arguments give equal bytes.
 */
#include "enhance/lumastack/tests/burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumastack::test {
namespace {

uint32_t Hash(uint32_t value) {
  value = (value ^ (value >> 16)) * 0x7FEB352D;
  value = (value ^ (value >> 15)) * 0x846CA68B;
  return value ^ (value >> 16);
}

// Random heights from -1 to 1 on a square lattice, joined by smooth steps that take up `ramp` of each cell.
double Texture(double x, double y, double cell, double ramp, uint32_t seed) {
  const double column = std::floor(x / cell);
  const double row = std::floor(y / cell);
  const auto height = [&](int right, int down) {
    // Corners are numbered 1024 to a row, and each seed starts 1024 rows further on, which keeps
    // patterns apart on a lattice smaller than that.
    const auto corner = static_cast<uint32_t>(static_cast<int>(column + right + 1024 * (row + down)));
    return Hash(corner + (seed << 20)) / 2147483648.0 - 1;
  };
  const auto step = [ramp](double along) {
    // With a ramp of 0.1 and cells of 37 pixels the height changes within 3.7 pixels and is flat
    // after that, which gives tiles.
    const double t = std::min(along / ramp, 1.0);
    return t * t * (3 - 2 * t);
  };
  const double across = step(x / cell - column);
  const double upper = height(0, 0) + (height(1, 0) - height(0, 0)) * across;
  const double lower = height(0, 1) + (height(1, 1) - height(0, 1)) * across;
  return upper + (lower - upper) * step(y / cell - row);
}

// Four random bytes add up to nearly a bell curve.
double Noise(uint32_t seed) {
  // The four bytes have a mean of 510 and a deviation of sqrt(4 * 65535 / 12), or 147.8, so the
  // result has a deviation of 1 and stays within 3.5.
  const uint32_t bits = Hash(seed);
  return ((bits & 0xFF) + (bits >> 8 & 0xFF) + (bits >> 16 & 0xFF) + (bits >> 24) - 510.0) / 147.8;
}

template <typename Value>
double InnerMean(Size size, Channel channel, Value value) {
  // Both sides must be longer than 32, or nothing is left to average.
  constexpr int kEdge = 16;
  double total = 0;
  for (int y = kEdge; y < size.height - kEdge; ++y) {
    for (int x = kEdge; x < size.width - kEdge; ++x) {
      total += value(kBytesPerPixel * (y * size.width + x) + (channel == Channel::kLuma ? 1 : 0));
    }
  }
  return total / ((size.width - 2 * kEdge) * (size.height - 2 * kEdge));
}

}  // namespace

Bytes Shoot(Size size, Scene scene, std::span<const Pose> poses) {
  Bytes frames;
  const uint32_t seed = 4 * scene.pattern;
  const auto record = [&](double level) {
    // The noise hangs on the byte's place in the burst: frames of one burst differ, but two calls
    // with one frame each get the same noise.
    const double noisy = level + scene.noise * Noise(static_cast<uint32_t>(frames.size()));
    frames.push_back(static_cast<uint8_t>(std::clamp(noisy + 0.5, 0.0, 255.0)));
  };
  for (const Pose& pose : poses) {
    const double cos = std::cos(pose.degrees * std::numbers::pi / 180);
    const double sin = std::sin(pose.degrees * std::numbers::pi / 180);
    for (int row = -size.height / 2; row < size.height / 2; ++row) {
      for (int column = -size.width / 2; column < size.width / 2; ++column) {
        // This undoes the shift and then the turn, so the scene appears turned first and shifted
        // after, as Pose has it.
        const double x = cos * (column - pose.x) + sin * (row - pose.y);
        const double y = cos * (row - pose.y) - sin * (column - pose.x);
        record(128 + scene.light * 8 * Texture(x, y, 90, 1, seed + (column & 1)));
        record(scene.light * (40 + 18 * Texture(x, y, 37, 0.1, seed + 2) + 8 * Texture(x, y, 9, 1, seed + 3)));
      }
    }
  }
  return frames;
}

Bytes RandomBytes(size_t count, uint32_t seed) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i) + (seed << 24)));
  return bytes;
}

EnhanceParams FactoryParams(Size size, int frames) {
  return {.Width = static_cast<uint16_t>(size.width),
          .Height = static_cast<uint16_t>(size.height),
          .FrameCount = static_cast<uint16_t>(frames),
          .SensorGainA = 64,
          .SensorGainB = 64,
          .ColorGainA = 1,
          .ColorGainB = 1,
          .BlackParam = 128,
          .BlackMinimum = 0.1F,
          .ShadParam = 128,
          .HistMinimum = 1,
          .HistMax = 5,
          .StretchType = 1,
          .LineParam = 128};
}

EnhanceParams NeutralParams(Size size, int frames) {
  EnhanceParams params = FactoryParams(size, frames);
  // BlueEdit skips the colour matrix, a negative percentage fails the range check of the stretch,
  // and a gamma of 1 means no curve. BlackOffset 1 takes off 1 * 64 * 4 / 64 = 4 units a frame,
  // one output level.
  params.BlueEdit = 1;
  params.HistMinimum = -1;
  params.GammaParam = 1;
  params.BlackOffset = 1;  // the least that is not automatic
  return params;
}

double Mean(std::span<const uint8_t> frame, Size size, Channel channel) {
  return InnerMean(size, channel, [&](size_t i) { return frame[i]; });
}

double RmsDifference(std::span<const uint8_t> a, std::span<const uint8_t> b, Size size, Channel channel) {
  return std::sqrt(InnerMean(size, channel, [&](size_t i) { return (a[i] - b[i]) * (a[i] - b[i]); }));
}

}  // namespace lumastack::test
