// What programs draw, and their off-screen bitmaps.
#pragma once

#include "platform/screen/call_table.h"

namespace screen {

class Drawing {
 public:
  explicit Drawing(CallTable& calls);

  void FreeBitmapsOf(uint32_t process);

 private:
  struct Bitmap {
    // The creator, by which FreeBitmapsOf finds what to drop.
    uint32_t process;
    QImage image;
  };

  void ServeBitmaps(CallTable& calls);
  void ServeShapes(CallTable& calls);
  void ServeTexts(CallTable& calls);

  QImage& BitmapImage(Ref bitmap);
  // Bitmaps are tried first, then painted nodes. A bitmap's reference holds until its entry is
  // erased.
  QImage& Target(Ref target);

  Desktop& desktop_;
  std::map<Ref, Bitmap> bitmaps_;
};

}  // namespace screen
