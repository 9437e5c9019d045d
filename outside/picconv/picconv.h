// PicConv.dll: reads picture files. A file's content tells its type, whatever its name.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PicType : int32_t { kNone = 0, kBmp = 1, kJpeg = 2, kPng = 3 };

// A plain C record, as it crosses the library's C entry; `PicFacts{}` is no picture.
struct PicFacts {
  PicType type;
  int32_t width;
  int32_t height;
};

// Reads no more than the file's headers. kNone for a file that is no picture or cannot be read.
extern "C" PicFacts PicInspect(const char16_t* path);

// Stores the picture at the given size, as a 24-bit BMP file holds it: blue, green and red, the bottom row first, each
// row padded to four bytes. False if the picture is damaged or too large to decode, or if `capacity` is too small.
extern "C" bool PicReduce(const char16_t* path, int32_t width, int32_t height, uint8_t* pixels, size_t capacity);
