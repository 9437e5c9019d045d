// Picture files and their scaling, for the stand-in libraries, the simulation and tests. Link `imaging`.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/bytes.h"

namespace imaging {

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// Rows from the top, without padding. A pixel is blue, green and red unless its user says otherwise.
struct Picture {
  static constexpr int kPixelBytes = 3;

  Picture() = default;
  explicit Picture(Size extent, uint8_t level = 0) : size(extent), pixels(Offset(0, extent.height), level) {}

  uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
  const uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }

  Size size;
  os::Buffer pixels;

 private:
  size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * size.width + x) * kPixelBytes; }
};

enum class FileType : uint8_t { kBmp, kJpeg, kPng };

struct Facts {
  FileType type;
  Size size;
};

// What a file's header says. Nothing when it is no picture of a known type.
std::optional<Facts> Inspect(os::Bytes file);

// Nothing when the file is no picture, is damaged, or has more than 64 million pixels. Given a size that is `enough`,
// a JPEG picture is reduced while it is decoded, though never below that size.
std::optional<Picture> Decode(os::Bytes file, std::optional<Size> enough = std::nullopt);

// A part of a picture, in pixels. Where it reaches beyond the picture, the edge is repeated.
struct Window {
  double left;
  double top;
  double width;
  double height;
};

// Each new pixel is the mean of the area that it covers. Neither size may be empty.
Picture Resample(const Picture& picture, Window window, Size size);
Picture Resample(const Picture& picture, Size size);

os::Buffer EncodeBmp(const Picture& picture);

struct JpegOptions {
  int quality = 75;
  bool halve_chroma_rows = false;      // 4:2:0 instead of 4:2:2
  bool from_yuv = false;               // the pixels are Y, U and V
  std::optional<Size> thumbnail = {};  // embeds a second, small picture
};

// Nothing when the size is one that JPEG cannot hold.
std::optional<os::Buffer> EncodeJpeg(const Picture& picture, const JpegOptions& options = {});

}  // namespace imaging
