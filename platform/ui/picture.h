// Icons, fonts and pixels in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/geometry.h"

namespace ui {

enum class StockIcon : uint8_t {
  kNone,
  kError,
  kQuestion,
  kWarning,
  kInformation,
  kProgram,
  kFile,
  kFolder,
  kOpenFolder,
  kComputer,
  kStorage,
  kCheckMark,
};

// A small picture, written as text with one word for each row and one letter for each pixel:
//
//   constexpr ui::Icon kPlay{R"(
//     K...
//     KKK.
//     K...)"};
//
// Blanks separate rows just as line ends do.
//
//   . clear   K black    D dark grey   A grey     L light grey   W white    N brown     T tan
//   R red     G green    B blue        Y yellow   O orange       C cyan     M magenta   S sky blue
//   r g b y o c m s: the darker shade of each
//
// It is drawn centred, enlarged by the largest whole factor that fits: 16 x 16 also serves for 32 x 32.
// An image list is an array of icons.
struct Icon {
  constexpr Icon() = default;
  constexpr explicit Icon(std::string_view rows) : art(rows) {}
  constexpr Icon(StockIcon icon) : stock(icon) {}  // NOLINT(google-explicit-constructor)

  std::string_view art;
  StockIcon stock = StockIcon::kNone;
};

// The default is the system font.
struct Font {
  int height = 12;  // of a kanji, in pixels
  bool bold = false;
  bool fixed_pitch = false;
};

enum class PixelFormat : uint8_t {
  kIndexed8,  // an index into the palette; without a palette, a grey level
  kRgb565,    // a little-endian word, red in the high bits
  kBgr24,     // blue, green, red
};

// A view of a bitmap in the caller's memory.
struct Pixels {
  Size size;
  PixelFormat format = PixelFormat::kBgr24;
  std::span<const uint8_t> bytes = {};
  int stride = 0;  // bytes from one row to the next; 0 when rows are not padded
  bool bottom_up = false;
  std::span<const Color> palette = {};
};

}  // namespace ui
