// The box below the list that shows the current entry's picture.
#pragma once

#include "apps/snapalbum/album.h"

namespace album {

inline constexpr ui::Color kMountColor{0xFFFBFF};

// Fills the inside of a frame, which is one pixel thick, and centres a picture on it, reduced to fit. False if the
// picture cannot be loaded.
bool MountPicture(const ui::Canvas& canvas, ui::Rect frame, os::Path file);

class Preview {
 public:
  // Draws unless the same file is shown already.
  void Update(const Catalog& catalog, ui::Handle view);
  void Paint(const ui::Canvas& canvas, ui::Rect area) const { canvas.Copy(buffer_, area, area); }
  // Frees the buffer, after which nothing is drawn.
  void Release() {
    buffer_ = {};
    shown_ = {};
  }

 private:
  struct Subject {
    std::u16string file;
    ui::Size screen;

    bool operator==(const Subject&) const = default;
  };

  ui::Bitmap buffer_{kBufferSize, kViewColor};
  Subject shown_;
};

}  // namespace album
