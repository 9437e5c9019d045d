/*
 * Draws live frames, stills and black into one area of the client's window. The methods of the
 * class hold one lock from start to end, so SetLive waits for a frame being drawn, and a change of
 * place or zoom cannot fall in the middle of one. Place has to come before live drawing, which
 * uses the size that it stores.
 */
#include "camera/framesvc/preview_window.h"

#include <algorithm>

#include "camera/framesvc/frame.h"
#include "camera/framesvc/markers.h"

namespace camera {
namespace {

void Draw(ui::Handle window, ui::Rect area, os::Bytes frame, ui::PixelFormat format, const FrameSize& size) {
  // The canvas needs the captured width to find each row, but copies only the output width, 213 of
  // 224 columns for instance.
  const ui::Pixels pixels{.size = {size.capture_width, size.height}, .format = format, .bytes = frame};
  ui::Canvas(window).Copy(pixels, area, {0, 0, size.output_width, size.height});
}

}  // namespace

void PreviewWindow::Place(const CamPreviewRequest& request) {
  const os::Lock lock(section_);
  window_ = ui::Handle(request.window);
  size_ = FindFrameSize(request.size);
  // Further out nothing shows either, and the far edge cannot overflow.
  const auto bounded = [](int32_t at) { return std::clamp<int32_t>(at, INT16_MIN, INT16_MAX); };
  area_ = ui::At(bounded(request.x), bounded(request.y), size_->output_width, size_->height);
}

const FrameSize* PreviewWindow::size() {
  const os::Lock lock(section_);
  return size_;
}

void PreviewWindow::SetMarkers(bool shown) {
  const os::Lock lock(section_);
  markers_ = shown;
}

void PreviewWindow::SetZoom(int32_t zoom) {
  const os::Lock lock(section_);
  zoom_ = zoom;
}

void PreviewWindow::SetLive(bool live) {
  const os::Lock lock(section_);
  live_ = live;
}

void PreviewWindow::DrawLiveFrame() {
  const os::Lock lock(section_);
  if (!live_) return;
  const os::MutableBytes frame = LastFrame(*size_);
  // The brackets go into the picture memory itself, so they have to be there before the draw.
  if (markers_) PaintMarkers(frame, *size_, zoom_, marker_colour_);
  Draw(window_, area_, frame, ui::PixelFormat::kRgb565, *size_);
}

void PreviewWindow::Blacken() {
  const os::Lock lock(section_);
  ui::Canvas(window_).Fill(area_, ui::kBlack);
}

void PreviewWindow::ShowStill(os::Bytes colour, const FrameSize& size) {
  const os::Lock lock(section_);
  Draw(window_, area_, colour, ui::PixelFormat::kBgr24, size);
}

void PreviewWindow::GiveBack() {
  const os::Lock lock(section_);
  live_ = false;
  // There is no window before the first Place.
  if (window_) window_.Invalidate();
}

}  // namespace camera
