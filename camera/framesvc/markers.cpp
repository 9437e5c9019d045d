/*
 * Looks up the box for the zoom and preview size and paints the border round it, leaving out the
 * middle of each side so that four corners remain. A pair that is not in the table paints nothing.
 */
#include "camera/framesvc/markers.h"

#include "platform/ui/geometry.h"

namespace camera {
namespace {

constexpr int kThickness = 3;

struct MarkerBox {
  int32_t zoom;
  int32_t size;
  ui::Rect inside;
  int vertical_arm;
  int horizontal_arm;
};

constexpr MarkerBox kBoxes[] = {
    {1, CAM_SIZE_426X320, {142, 107, 282, 211}, 26, 35},  //
    {1, CAM_SIZE_320X240, {107, 80, 211, 158}, 19, 26},   //
    {1, CAM_SIZE_213X160, {71, 54, 140, 105}, 13, 17},    //
    {1, CAM_SIZE_160X120, {54, 40, 105, 78}, 9, 13},      //
    {2, CAM_SIZE_426X320, {107, 81, 317, 238}, 39, 52},   //
    {2, CAM_SIZE_320X240, {81, 60, 238, 178}, 29, 39},    //
    {2, CAM_SIZE_213X160, {54, 40, 158, 118}, 19, 26},    //
    {2, CAM_SIZE_160X120, {40, 30, 118, 88}, 14, 19},     //
    {3, CAM_SIZE_426X320, {72, 54, 353, 264}, 52, 70},    //
    {3, CAM_SIZE_320X240, {54, 41, 264, 198}, 39, 52},    //
    {3, CAM_SIZE_213X160, {36, 27, 176, 131}, 26, 35},    //
    {3, CAM_SIZE_160X120, {27, 20, 131, 98}, 19, 26},
};

}  // namespace

void PaintMarkers(os::MutableBytes frame, const FrameSize& size, int32_t zoom, uint16_t colour) {
  for (const MarkerBox& box : kBoxes) {
    if (box.zoom != zoom || box.size != size.code) continue;
    const ui::Rect& in = box.inside;
    // The first box, 142 to 282 across and 107 to 211 down, grows to 139 to 285 and 104 to 214.
    const ui::Rect out = in.Inset(-kThickness);
    // The brackets are the border around the box, less the middle of each side.
    for (int y = out.top; y < out.bottom; ++y) {
      // For that box rows 133 to 184 are left out, and columns 177 to 246 of the other rows.
      if (y >= in.top + box.vertical_arm && y < in.bottom - box.vertical_arm) continue;
      for (int x = out.left; x < out.right; ++x) {
        if (in.Contains({x, y}) || (x >= in.left + box.horizontal_arm && x < in.right - box.horizontal_arm)) continue;
        // Rows lie a captured width apart in memory, which can exceed the width shown.
        os::CopyBytes(frame.subspan((y * size.capture_width + x) * sizeof colour), os::BytesOf(colour));
      }
    }
  }
}

}  // namespace camera
