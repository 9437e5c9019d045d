#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "platform/imaging/bmp_header.h"
#include "platform/imaging/codecs.h"

namespace imaging {
namespace {

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kBitFields = 3;
constexpr size_t kPaletteEntryBytes = 4;

// Blue, green, red.
using ChannelMasks = std::array<uint32_t, Picture::kPixelBytes>;
constexpr ChannelMasks kFiveBitsEach{0x001F, 0x03E0, 0x7C00};
constexpr ChannelMasks kOneByteEach{0x0000FF, 0x00FF00, 0xFF0000};

struct Headers {
  BmpFileHeader file;
  BmpInfoHeader info;

  Size size() const { return {info.width, std::abs(info.height)}; }
};

std::optional<Headers> ReadHeaders(os::Bytes file) {
  os::ByteReader reader(file);
  const Headers headers{reader.Read<BmpFileHeader>(), reader.Read<BmpInfoHeader>()};
  const BmpInfoHeader& info = headers.info;
  if (!reader.ok() || headers.file.magic != BmpFileHeader::kMagic || info.header_size < sizeof info ||
      info.planes != 1 || info.width <= 0 || info.height == 0 || info.height == INT32_MIN) {
    return std::nullopt;
  }
  return headers;
}

os::ByteReader ReaderAt(os::Bytes file, size_t offset) {
  os::ByteReader reader(file);
  reader.Skip(offset);
  return reader;
}

ChannelMasks ReadMasks(os::Bytes file, const BmpInfoHeader& info) {
  if (info.compression != kBitFields) return info.bits_per_pixel == 16 ? kFiveBitsEach : kOneByteEach;
  auto masks = ReaderAt(file, sizeof(BmpFileHeader) + sizeof info).Read<ChannelMasks>();
  std::ranges::reverse(masks);
  return masks;
}

os::Bytes ReadPalette(os::Bytes file, const BmpInfoHeader& info) {
  const size_t colours = info.colours_used != 0 ? info.colours_used : size_t{1} << info.bits_per_pixel;
  return ReaderAt(file, sizeof(BmpFileHeader) + info.header_size).Take(colours * kPaletteEntryBytes);
}

bool ExpandIndexedRow(os::Bytes row, int bits, os::Bytes palette, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const size_t position = static_cast<size_t>(x) * bits;
    const size_t index = (row[position / 8] >> (8 - bits - position % 8)) & ((1U << bits) - 1);
    if (index >= palette.size() / kPaletteEntryBytes) return false;
    out = std::copy_n(&palette[index * kPaletteEntryBytes], Picture::kPixelBytes, out);
  }
  return true;
}

void ExpandMaskedRow(os::Bytes row, int bits, const ChannelMasks& masks, int width, uint8_t* out) {
  os::ByteReader reader(row);
  for (int x = 0; x < width; ++x) {
    const uint32_t pixel = bits == 16 ? reader.U16() : reader.U32();
    for (const uint32_t mask : masks) {
      *out++ = mask == 0 ? 0 : static_cast<uint8_t>(uint64_t{pixel & mask} * UINT8_MAX / mask);
    }
  }
}

}  // namespace

std::optional<Size> MeasureBmp(os::Bytes file) {
  const auto headers = ReadHeaders(file);
  return headers ? std::optional(headers->size()) : std::nullopt;
}

std::optional<Picture> DecodeBmp(os::Bytes file) {
  const auto headers = ReadHeaders(file);
  if (!headers) return std::nullopt;
  const BmpInfoHeader& info = headers->info;
  const int bits = info.bits_per_pixel;
  const bool indexed = bits == 1 || bits == 4 || bits == 8;
  const bool masked = bits == 16 || bits == 32;
  if (!indexed && !masked && bits != 24) return std::nullopt;
  if (info.compression != kUncompressed && !(masked && info.compression == kBitFields)) return std::nullopt;

  const Size size = headers->size();
  const size_t stride = PaddedBmpRow((static_cast<size_t>(size.width) * bits + 7) / 8);
  os::ByteReader rows = ReaderAt(file, headers->file.pixel_offset);
  if (rows.remaining() < stride * size.height) return std::nullopt;

  const os::Bytes palette = indexed ? ReadPalette(file, info) : os::Bytes{};
  const ChannelMasks masks = ReadMasks(file, info);
  Picture picture(size);
  for (int i = 0; i < size.height; ++i) {
    const os::Bytes row = rows.Take(stride);
    uint8_t* out = picture.At(0, info.height > 0 ? size.height - 1 - i : i);
    if (indexed) {
      if (!ExpandIndexedRow(row, bits, palette, size.width, out)) return std::nullopt;
    } else if (masked) {
      ExpandMaskedRow(row, bits, masks, size.width, out);
    } else {
      std::copy_n(row.data(), size.width * Picture::kPixelBytes, out);
    }
  }
  return picture;
}

os::Buffer EncodeBmp(const Picture& picture) {
  const size_t row_bytes = static_cast<size_t>(picture.size.width) * Picture::kPixelBytes;
  os::ByteWriter file;
  file.Write(BmpFileHeaderFor(row_bytes, picture.size.height));
  file.Write(BmpInfoHeader{.width = picture.size.width, .height = picture.size.height});
  for (int y = picture.size.height - 1; y >= 0; --y) file.Field({picture.At(0, y), row_bytes}, PaddedBmpRow(row_bytes));
  return file.Take();
}

}  // namespace imaging
