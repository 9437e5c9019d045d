// Loading a picture at the size at which it is shown.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/files/path.h"
#include "platform/ui/picture.h"

namespace album {

// 24 bits a pixel, the bottom row first, and each row padded to four bytes.
class Picture {
 public:
  // At its actual size if `room` is empty. Nothing for a file that is damaged, too large, or neither BMP nor JPEG.
  static std::optional<Picture> Load(os::Path file, ui::Size room = {});

  // By a quarter turn, clockwise.
  Picture Turned() const;

  ui::Size size() const { return size_; }
  ui::Pixels pixels() const;

 private:
  explicit Picture(ui::Size size);

  ui::Size size_;
  size_t stride_;
  os::Buffer bytes_;
};

// A picture is never enlarged, and is reduced by whole per cents.
ui::Size FittedSize(ui::Size picture, ui::Size room);

// The part of a pane that is left for a picture beside the scroll bars that it needs.
ui::Size VisibleArea(ui::Size picture, ui::Size pane);

}  // namespace album
