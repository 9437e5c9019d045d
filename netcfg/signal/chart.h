#pragma once

#include <optional>

#include "netcfg/signal/signal_log.h"
#include "platform/ui/canvas.h"

namespace netcfg {

// The last 40 samples, moving to the left, in an off-screen bitmap.
class Chart {
 public:
  static constexpr int kSide = 200;

  // `trigger` is the percentage at which the adapter starts to roam, if that is known.
  explicit Chart(std::optional<int> trigger);

  void Add(const Sample& sample);
  // The newest figures are written over the picture, not into it, so that they do not move with it.
  void Paint(const ui::Canvas& canvas, ui::Rect area) const;

 private:
  void ClearFrom(int left) const;

  const ui::Bitmap bitmap_;
  const ui::Canvas canvas_{bitmap_};
  const std::optional<int> trigger_;
  int moved_ = 0;  // pixels, within one square of the grid
  std::optional<Sample> newest_;
};

}  // namespace netcfg
