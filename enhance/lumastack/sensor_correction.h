#pragma once

#include <cstdint>
#include <span>

#include "enhance/lumastack/accumulator.h"

// What the sensor and the lens add to a picture, taken out again.
namespace lumastack {

// Scales a black frame or a line profile in place, by strength / 128 and sensor_gain / 64. A byte that overflows wraps.
void ScaleCalibration(std::span<int8_t> data, uint8_t strength, uint8_t sensor_gain);

// Takes each pixel's own dark signal out of a frame.
void SubtractBlackFrame(std::span<uint8_t> frame, std::span<const int8_t> black);

// Takes each column's own offset out of the sum. The profile is one frame line, in 1/16 level.
void CorrectLines(Accumulator& sum, std::span<const int8_t> profile);

// Lowers all luma by `level`, or if that is 0, by the level below which `dark_percent` of the picture lie. Returns the
// level used; one of 0 or less changes nothing.
int SubtractBlackLevel(Accumulator& sum, WorkTable& table, int level, float dark_percent);

// Brightens luma where the lens darkens it. `shading` is 640 x 480 whatever the size of the sum.
void CorrectShading(Accumulator& sum, std::span<const uint8_t> shading, uint8_t strength);

}  // namespace lumastack
