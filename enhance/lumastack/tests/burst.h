// Makes the bursts that the tests and the benchmark feed to the library, and measures what comes back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "enhance/lumastack/image.h"
#include "lumastack.h"

namespace lumastack::test {

using Bytes = std::vector<uint8_t>;

// How the scene has moved in a frame: turned about the centre of the picture, then shifted by so many pixels.
struct Pose {
  double x = 0;
  double y = 0;
  double degrees = 0;
};

// Eight frames from an unsteady hand.
inline constexpr Pose kShakyHand[] = {{0, 0, 0},       {1.3, -0.6, 0.1}, {3.7, 1.4, 0.25},   {6.5, 3.2, 0.4},
                                      {8.2, 0.7, 0.6}, {4.4, -3.5, 0.3}, {-1.6, -6.3, -0.2}, {-5.8, -4.1, -0.5}};

// A dim, coloured, textured wall of tiles.
struct Scene {
  uint32_t pattern = 1;  // each number is another wall
  double light = 1;      // 1 gives a mean luma of about 40
  double noise = 0;      // the sensor's, as a standard deviation in levels
};

// One frame for each pose, back to back.
Bytes Shoot(Size size, Scene scene, std::span<const Pose> poses);

Bytes RandomBytes(size_t count, uint32_t seed);

// The tuning that the camera is delivered with.
EnhanceParams FactoryParams(Size size, int frames);

// Tuning under which the finishing stages do nothing but take one level off the luma.
EnhanceParams NeutralParams(Size size, int frames);

enum class Channel { kChroma, kLuma };

// These look at one frame, away from its edges.
double Mean(std::span<const uint8_t> frame, Size size, Channel channel);
double RmsDifference(std::span<const uint8_t> a, std::span<const uint8_t> b, Size size, Channel channel);

}  // namespace lumastack::test
