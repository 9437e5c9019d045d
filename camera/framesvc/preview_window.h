#pragma once

#include "camera/common/cam_control.h"
#include "camera/common/frame_size.h"
#include "platform/base/bytes.h"
#include "platform/kernel/lock.h"
#include "platform/ui/canvas.h"

namespace camera {

// The rectangle of the client's window in which the preview shows. The preview thread and the requests both draw.
class PreviewWindow {
 public:
  explicit PreviewWindow(uint16_t marker_colour) : marker_colour_(marker_colour) {}

  // The request's size is a preview size.
  void Place(const CamPreviewRequest& request);
  // That of the last preview, or null.
  const FrameSize* size();

  void SetMarkers(bool shown);
  void SetZoom(int32_t zoom);

  // Once live frames have been switched off, none is being drawn.
  void SetLive(bool live);
  void DrawLiveFrame();

  void Blacken();
  void ShowStill(os::Bytes colour, const FrameSize& size);
  // Has the client paint its window again.
  void GiveBack();

 private:
  const uint16_t marker_colour_;
  os::CriticalSection section_;
  ui::Handle window_;
  ui::Rect area_;
  const FrameSize* size_ = nullptr;
  bool markers_ = false;
  int32_t zoom_ = 1;
  bool live_ = false;
};

}  // namespace camera
