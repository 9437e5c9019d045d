// The measures behind each CamSizeCode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "photohal.h"

namespace camera {

struct FrameSize {
  int32_t code;
  int capture_width;
  int height;
  int output_width;  // the columns from the left that are shown and stored

  constexpr size_t pixels() const { return static_cast<size_t>(capture_width) * height; }
};

// The position in this table is the size index, by which the registry names the sensor's tables.
inline constexpr FrameSize kFrameSizes[] = {
    {CAM_SIZE_160X120, 160, 120, 160},     //
    {CAM_SIZE_213X160, 224, 160, 213},     //
    {CAM_SIZE_320X240, 320, 240, 320},     //
    {CAM_SIZE_384X288, 384, 288, 384},     //
    {CAM_SIZE_426X320, 432, 320, 426},     //
    {CAM_SIZE_640X480, 640, 480, 640},     //
    {CAM_SIZE_800X600, 800, 600, 800},     //
    {CAM_SIZE_1024X768, 1024, 768, 1024},  //
    {CAM_SIZE_1160X870, 1160, 870, 1160},
};

// Null for a number that is no size code.
constexpr const FrameSize* FindFrameSize(int32_t code) {
  for (const FrameSize& size : kFrameSizes) {
    if (size.code == code) return &size;
  }
  return nullptr;
}

constexpr size_t SizeIndex(const FrameSize& size) { return static_cast<size_t>(&size - kFrameSizes); }

constexpr bool IsPreviewSize(int32_t code) {
  return code == CAM_SIZE_160X120 || code == CAM_SIZE_213X160 || code == CAM_SIZE_320X240 || code == CAM_SIZE_426X320;
}
constexpr bool IsStillSize(int32_t code) { return code != CAM_SIZE_384X288 && FindFrameSize(code) != nullptr; }
constexpr bool IsBurstSize(int32_t code) { return code == CAM_SIZE_320X240 || code == CAM_SIZE_640X480; }

inline constexpr const FrameSize& kQvgaSize = kFrameSizes[2];
inline constexpr const FrameSize& kDecodeSize = kFrameSizes[3];
inline constexpr const FrameSize& kVgaSize = kFrameSizes[5];
inline constexpr const FrameSize& kLargestSize = kFrameSizes[8];

// YUV 4:2:2 and RGB565 alike.
inline constexpr int kRawPixelBytes = 2;
inline constexpr int kColourPixelBytes = 3;

// Of a still frame in a CAM_PIXELS_ format.
constexpr int PixelBytes(int32_t format) { return format == CAM_PIXELS_BGR24 ? kColourPixelBytes : kRawPixelBytes; }

}  // namespace camera
