/*
 * Turns packed YUV 4:2:2, in the byte order U Y V Y, and RGB565, low byte first, into blue, green
 * and red bytes.
 */
#include "camera/common/pixels.h"

#include <algorithm>
#include <cassert>

namespace camera {
namespace {

uint8_t Clamp(int level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

}  // namespace

void YuvToColour(os::MutableBytes colour, os::Bytes yuv) {
  assert(colour.size() >= yuv.size() / 4 * 6);
  uint8_t* out = colour.data();
  for (size_t pair = 0; pair + 4 <= yuv.size(); pair += 4) {
    const int u = yuv[pair];
    const int v = yuv[pair + 2];
    // In 1/1024; the constants take off the chroma's offset of 128 and round.
    const int blue = (1814 * u - v - 231552) / 1024;
    // Green's share is subtracted below. With u and v at 128 it is -512 / 1024 and blue's 512 /
    // 1024, both cut to 0, so grey stays grey.
    const int green = (731 * v + 352 * u - 139136) / 1024;
    const int red = (1436 * v - 183296) / 1024;
    for (const int y : {yuv[pair + 1], yuv[pair + 3]}) {
      *out++ = Clamp(y + blue);
      *out++ = Clamp(y - green);
      *out++ = Clamp(y + red);
    }
  }
}

void Rgb565ToColour(os::MutableBytes colour, os::Bytes rgb565) {
  assert(colour.size() >= rgb565.size() / 2 * 3);
  uint8_t* out = colour.data();
  for (size_t at = 0; at + 2 <= rgb565.size(); at += 2) {
    // The widened levels have zeros in their low bits: white, 0xFFFF, becomes 248, 252, 248.
    const int pixel = rgb565[at] | rgb565[at + 1] << 8;
    *out++ = static_cast<uint8_t>((pixel & 0x1F) << 3);
    *out++ = static_cast<uint8_t>((pixel >> 5 & 0x3F) << 2);
    *out++ = static_cast<uint8_t>(pixel >> 11 << 3);
  }
}

}  // namespace camera
