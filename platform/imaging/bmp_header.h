// The two headers of a BMP file. The terminal's software may use this file, which needs no library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imaging {

#pragma pack(push, 2)
struct BmpFileHeader {
  static constexpr uint16_t kMagic = 'B' | 'M' << 8;

  uint16_t magic = kMagic;
  uint32_t file_size = 0;
  uint16_t reserved[2] = {};
  uint32_t pixel_offset = 0;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14);

struct BmpInfoHeader {
  uint32_t header_size = sizeof(BmpInfoHeader);
  int32_t width = 0;
  int32_t height = 0;  // positive: the bottom row comes first
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 24;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  int32_t resolution[2] = {};
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};
static_assert(sizeof(BmpInfoHeader) == 40);

constexpr size_t PaddedBmpRow(size_t row_bytes) { return (row_bytes + 3) / 4 * 4; }

// For a file without a palette.
constexpr BmpFileHeader BmpFileHeaderFor(size_t row_bytes, size_t rows) {
  constexpr uint32_t kHeaders = sizeof(BmpFileHeader) + sizeof(BmpInfoHeader);
  return {.file_size = static_cast<uint32_t>(kHeaders + PaddedBmpRow(row_bytes) * rows), .pixel_offset = kHeaders};
}

}  // namespace imaging
