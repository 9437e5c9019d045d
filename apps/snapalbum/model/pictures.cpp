/*
 * Loads a BMP or JPEG reduced to the room it is shown in, and works out the sizes that this needs.
 * Load inspects the file, has SizeToLoad choose the size, allocates the buffer and lets PicReduce
 * fill it. Turned makes a second picture and leaves the first as it was.
 */
#include "apps/snapalbum/model/pictures.h"

#include <algorithm>
#include <new>

#include "outside/picconv/picconv.h"
#include "platform/imaging/bmp_header.h"
#include "platform/ui/canvas.h"

namespace album {
namespace {

constexpr size_t kPixelBytes = 3;

// For these widths the room is always that of the thumbnail or of the slide.
constexpr ui::Size kStandardRooms[] = {{120, 90}, {213, 160}};

ui::Size SizeToLoad(ui::Size actual, ui::Size room) {
  if (room.IsEmpty()) return actual;
  // A room of 120 x 70 is therefore treated as 120 x 90.
  const auto* standard = std::ranges::find(kStandardRooms, room.width, &ui::Size::width);
  return FittedSize(actual, standard == std::end(kStandardRooms) ? room : *standard);
}

// Widened before multiplying, so that a large side cannot overflow. The fraction is cut.
int64_t Percent(int part, int whole) { return int64_t{part} * 100 / whole; }

// Keeps a thin picture from vanishing: 10 per cent of 5 would be 0.
int Scaled(int side, int64_t percent) { return std::max(1, static_cast<int>(side * percent / 100)); }

}  // namespace

// The buffer's size uses stride_, so stride_ must stay declared before bytes_. A row of 5 pixels
// has 15 bytes and is padded to 16.
Picture::Picture(ui::Size size)
    : size_(size), stride_(imaging::PaddedBmpRow(size.width * kPixelBytes)), bytes_(stride_ * size.height) {}

std::optional<Picture> Picture::Load(os::Path file, ui::Size room) try {
  const std::u16string path(file);
  const PicFacts facts = PicInspect(path.c_str());
  if (facts.type != PicType::kBmp && facts.type != PicType::kJpeg) return std::nullopt;
  const ui::Size size = SizeToLoad({facts.width, facts.height}, room);
  // Checked before the constructor allocates the buffer.
  if (std::max(size.width, size.height) > ui::Bitmap::kLargestSide) return std::nullopt;

  Picture picture(size);
  if (!PicReduce(path.c_str(), size.width, size.height, picture.bytes_.data(), picture.bytes_.size())) {
    return std::nullopt;
  }
  return picture;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

Picture Picture::Turned() const {
  Picture turned({size_.height, size_.width});
  for (int row = 0; row < size_.height; ++row) {
    for (int x = 0; x < size_.width; ++x) {
      // Rows count from the bottom, so the bottom left pixel (row 0, x 0) goes to the last row,
      // which is the top left.
      std::copy_n(&bytes_[row * stride_ + x * kPixelBytes], kPixelBytes,
                  &turned.bytes_[(size_.width - 1 - x) * turned.stride_ + row * kPixelBytes]);
    }
  }
  return turned;
}

ui::Pixels Picture::pixels() const {
  return {.size = size_, .bytes = bytes_, .stride = static_cast<int>(stride_), .bottom_up = true};
}

ui::Size FittedSize(ui::Size picture, ui::Size room) {
  if (picture.width <= room.width && picture.height <= room.height) return picture;
  const int64_t across = Percent(picture.width, room.width);
  const int64_t down = Percent(picture.height, room.height);
  // The tighter side fills the room. For 1160 x 870 in 213 x 160, across is 544 and down 543, so
  // the width is 213, and 18 per cent of 870 gives a height of 156.
  if (across > down) return {room.width, Scaled(picture.height, Percent(room.width, picture.width))};
  if (across < down) return {Scaled(picture.width, Percent(room.height, picture.height)), room.height};
  return room;
}

ui::Size VisibleArea(ui::Size picture, ui::Size pane) {
  const ui::Size beside_bars{pane.width - ui::kScrollBarThickness, pane.height - ui::kScrollBarThickness};
  const bool too_wide = picture.width > pane.width;
  const bool too_high = picture.height > pane.height;
  // One bar can call for the other. If bars were 10 thick, a picture of 120 x 95 in a pane of 100
  // x 100 would need the horizontal bar, which leaves a height of 90, and so the vertical one too.
  const bool horizontal_bar = too_wide || (too_high && picture.width > beside_bars.width);
  const bool vertical_bar = too_high || (too_wide && picture.height > beside_bars.height);
  return {vertical_bar ? beside_bars.width : pane.width, horizontal_bar ? beside_bars.height : pane.height};
}

}  // namespace album
