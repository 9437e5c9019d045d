#pragma once

#include "lumastack.h"

// What the tone and colour stages have in common.
namespace lumastack {

template <typename Value>
struct Rgb {
  Value red;
  Value green;
  Value blue;
};

// Not clamped. `u` and `v` are measured from neutral.
constexpr Rgb<int> ToRgb(int luma, int u, int v) {
  return {luma + ((288 * v) >> 8), luma + ((-101 * u - 148 * v) >> 8), luma + ((520 * u) >> 8)};
}

// 0.3 red, 0.6 green and 0.1 blue. Not clamped.
template <typename Value>
constexpr Value ToLuma(Rgb<Value> colour) {
  return (3 * (colour.red + 2 * colour.green) + colour.blue) / 10;
}

// Beyond these readings the sensor has run out of exposure and is amplifying, noise and all.
inline constexpr int kQuietGainA = 70;
inline constexpr int kQuietGainB = 64;

constexpr bool IsHighGain(const EnhanceParams& params) {
  return params.SensorGainA > kQuietGainA || params.SensorGainB > kQuietGainB;
}

}  // namespace lumastack
