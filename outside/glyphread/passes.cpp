/*
 * Makes one attempt at finding a symbol in an image. FindSymbol turns the caller's pixels into a
 * grey copy, inverts and treats it as the pass asks, has ZXing read it, and reports the result in
 * the caller's own coordinates. Every treatment builds new GreyImages by calling a function for
 * each pixel, so the caller's pixels are never changed. MeasureContrast uses the same grey
 * conversion but no treatment. Nothing is kept between calls.
 */
#include "outside/glyphread/passes.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

#include "platform/base/text.h"

namespace glyphread {
namespace {

constexpr int kWhite = 255;
constexpr int kEnlargement = 2;
constexpr int kQuietZone = 16;

struct Format {
  uint32_t symbology;
  ZXing::BarcodeFormat format;
};

constexpr Format kFormats[] = {
    {kSDecQrCode, ZXing::BarcodeFormat::QRCode},
    {kSDecDataMatrix, ZXing::BarcodeFormat::DataMatrix},
    {kSDecPdf417, ZXing::BarcodeFormat::PDF417},
};

class GreyImage {
 public:
  // Levels out of range are clamped here, so a treatment may overshoot: in Sharpen, 200 over a
  // coarse 150 gives 300 and is stored as 255, while 50 over 100 gives -50 and is stored as 0.
  template <typename LevelAt>
  GreyImage(int width, int height, LevelAt level_at)
      : width_(width), height_(height), levels_(static_cast<size_t>(width) * height) {
    uint8_t* out = levels_.data();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) *out++ = static_cast<uint8_t>(std::clamp<int>(level_at(x, y), 0, kWhite));
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Beyond the edge, the edge is repeated.
  int At(int x, int y) const {
    return levels_[static_cast<size_t>(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
  }
  os::Bytes levels() const { return levels_; }
  // The view only points into levels_, so the image must outlive it.
  ZXing::ImageView view() const { return {levels_.data(), width_, height_, ZXing::ImageFormat::Lum}; }

 private:
  int width_;
  int height_;
  os::Buffer levels_;
};

GreyImage ToGrey(const SDecImage& image, bool inverse) {
  const size_t pixel_bytes = image.bits_per_pixel / 8;
  // One byte is taken as a grey level; otherwise a pixel starts with blue, green and red. Rows
  // follow each other without padding.
  return {image.width, image.height, [&](int x, int y) {
            const uint8_t* pixel = image.pixels + (static_cast<size_t>(y) * image.width + x) * pixel_bytes;
            const int level = pixel_bytes == 1 ? pixel[0] : ZXing::RGBToLum(pixel[2], pixel[1], pixel[0]);
            return inverse ? kWhite - level : level;
          }};
}

GreyImage Smooth(const GreyImage& image) {
  // The weights 1, 2, 1 are applied across and then down, and add up to 16; the 8 rounds to
  // nearest. A lone 255 among zeros becomes 64, its direct neighbours 32 and its diagonal ones 16.
  const auto row = [&](int x, int y) { return image.At(x - 1, y) + 2 * image.At(x, y) + image.At(x + 1, y); };
  return {image.width(), image.height(),
          [&](int x, int y) { return (row(x, y - 1) + 2 * row(x, y) + row(x, y + 1) + 8) / 16; }};
}

// The noise is taken out first, or it would be sharpened too.
GreyImage Sharpen(const GreyImage& image) {
  const GreyImage fine = Smooth(image);
  const GreyImage coarse = Smooth(Smooth(fine));
  // This is fine plus twice its difference from coarse. Even areas keep their level, since the
  // weights 3 and -2 add up to 1.
  return {image.width(), image.height(), [&](int x, int y) { return 3 * fine.At(x, y) - 2 * coarse.At(x, y); }};
}

GreyImage Enlarge(const GreyImage& image) {
  const int width = image.width() * kEnlargement;
  const int height = image.height() * kEnlargement;
  // Each pixel becomes a 2 by 2 block inside a white margin, so 100 by 50 becomes 232 by 132. The
  // margin is white for an inverse pass as well, because inversion has been done by then.
  // Smoothing softens the edges of the blocks.
  return Smooth({width + 2 * kQuietZone, height + 2 * kQuietZone, [&](int x, int y) {
                   x -= kQuietZone;
                   y -= kQuietZone;
                   const bool inside = x >= 0 && y >= 0 && x < width && y < height;
                   return inside ? image.At(x / kEnlargement, y / kEnlargement) : kWhite;
                 }});
}

GreyImage Treat(GreyImage image, Treatment treatment) {
  switch (treatment) {
    case Treatment::kSmoothed: return Smooth(image);
    case Treatment::kSharpened: return Sharpen(image);
    case Treatment::kEnlarged: return Enlarge(image);
    case Treatment::kNone: break;
  }
  return image;
}

// A symbol that names its character set is converted; any other is taken to be in the terminal's already.
std::string DataOf(const ZXing::Result& found) {
  if (found.hasECI() && found.contentType() == ZXing::ContentType::Text) {
    return os::ToMultibyte(os::ToWide(found.text()));
  }
  return {found.bytes().begin(), found.bytes().end()};
}

Symbol Describe(const ZXing::Result& found, uint32_t symbology, Treatment treatment) {
  // Undoes the margin and then the scale, in that order: 56 in the enlarged image is (56 - 16) / 2
  // = 20 in the caller's.
  const auto original = [&](int at) {
    return treatment == Treatment::kEnlarged ? (at - kQuietZone) / kEnlargement : at;
  };
  const ZXing::Position& at = found.position();
  // The corners turn with the symbol, so the upright box around it comes from the extremes of all
  // four.
  const auto [left, right] = std::minmax({at[0].x, at[1].x, at[2].x, at[3].x});
  const auto [top, bottom] = std::minmax({at[0].y, at[1].y, at[2].y, at[3].y});
  return {symbology,       DataOf(found),    original(left),     original(top),
          original(right), original(bottom), found.orientation()};
}

}  // namespace

int MeasureContrast(const SDecImage& image) {
  // Needs at least one pixel, as minmax has no answer for an empty range.
  const auto [darkest, lightest] = std::ranges::minmax(ToGrey(image, /*inverse=*/false).levels());
  return lightest - darkest;
}

std::optional<Symbol> FindSymbol(const SDecImage& image, uint32_t symbologies, Pass pass) {
  ZXing::BarcodeFormats formats;
  for (const Format& row : kFormats) {
    if (symbologies & row.symbology) formats |= row.format;
  }
  // To the library, no format means every format.
  if (formats.empty()) return std::nullopt;

  const GreyImage grey = Treat(ToGrey(image, pass.inverse), pass.treatment);
  const ZXing::Result found = ZXing::ReadBarcode(grey.view(), ZXing::DecodeHints().setFormats(formats));
  for (const Format& row : kFormats) {
    // Walks the table backwards, from the library's format to the caller's symbology bit. An
    // invalid result matches no row.
    if (found.isValid() && found.format() == row.format) return Describe(found, row.symbology, pass.treatment);
  }
  return std::nullopt;
}

}  // namespace glyphread
