// The imager's previews, and reading from the camera.
#include "camera/codesnap/imager.h"
#include "camera/common/frame_size.h"
#include "directdsv.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/canvas.h"

namespace codesnap {
namespace {

using camera::kDecodeSize;

constexpr int32_t kReadingIris = 2;
constexpr int32_t kPlainPreview = 0;

// In steps of 62.5 ms.
constexpr int32_t kBlinkDuration = 8;
constexpr int32_t kBlinkPhase = 4;

ui::Rect AreaOf(const camera::CamPreviewRequest& preview) {
  const camera::FrameSize& size = *camera::FindFrameSize(preview.size);
  return ui::At(preview.x, preview.y, size.output_width, size.height);
}

void Blink(int32_t indicator) { DSVSetIndicator(indicator, kBlinkDuration, kBlinkPhase, kBlinkPhase); }

}  // namespace

int32_t Imager::StartPreview(const camera::CamPreviewRequest& request, int32_t markers) {
  if (markers != 0 && markers != 1) return IMG_ERR_ARGUMENT;
  if (CAMSetPreviewMode(markers ? CAM_PREVIEW_MARKERS : kPlainPreview, 0) != CAM_OK) return IMG_ERR_CAMERA;
  const int32_t result = CAMStartPreview(request.window, request.x, request.y, request.size);
  if (result != CAM_OK) return result == CAM_ERR_DEVICE_CONFLICT ? IMG_ERR_CAMERA_BUSY : IMG_ERR_CAMERA;
  markers_shown_ = markers == 1;
  return IMG_OK;
}

int32_t Imager::GetDecodePreview(int32_t* on, int32_t* x, int32_t* y, int32_t* size) const {
  if (!on || !x || !y || !size) return IMG_ERR_ARGUMENT;
  *on = decode_preview_on_;
  *x = decode_preview_.x;
  *y = decode_preview_.y;
  *size = decode_preview_.size;
  return IMG_OK;
}

int32_t Imager::SetDecodePreview(int32_t on, const camera::CamPreviewRequest& request) {
  const bool placed = request.window != 0 && camera::IsPreviewSize(request.size) && request.size != CAM_SIZE_160X120;
  if (on != 0 && !(on == 1 && placed)) return IMG_ERR_ARGUMENT;
  decode_preview_on_ = on == 1;
  if (decode_preview_on_) decode_preview_ = request;
  return IMG_OK;
}

int32_t Imager::ReadFromCamera(uint32_t timeout_ms, const Outputs& outputs, IMGDecodeCallback callback) {
  if (!outputs.complete()) return IMG_ERR_ARGUMENT;
  outputs.Clear();
  stop_requested_ = false;
  if (CAMSetIris(kReadingIris) != CAM_OK) return IMG_ERR_CAMERA;
  if (std::exchange(markers_shown_, false)) CAMSetPreviewMode(kPlainPreview, 0);
  // Any other failure shows at the first frame.
  if (CAMPowerOnCamera(1) == CAM_ERR_DEVICE_CONFLICT) return IMG_ERR_CAMERA_BUSY;
  // Also when memory runs out, or the camera would go on shutting the other devices out.
  const os::ScopeExit switch_off([&] {
    CAMPowerOnCamera(0);
    if (decode_preview_on_) ui::Handle(decode_preview_.window).Invalidate(AreaOf(decode_preview_));
  });

  const Attempt attempt = WatchFrames(os::Deadline::FromMilliseconds(timeout_ms), callback);
  const int32_t result = attempt.symbol ? Deliver(*attempt.symbol, outputs) : attempt.result;
  if (Mask() != 0) Indicate(result == IMG_OK);
  return result;
}

Attempt Imager::WatchFrames(os::Deadline deadline, IMGDecodeCallback callback) {
  const Decoder::Supervisor supervise = [&](int32_t step_result) {
    if ((callback && callback(step_result) == 0) || stop_requested_) return IMG_ERR_STOPPED;
    return deadline.passed() ? IMG_ERR_NO_DECODE : IMG_OK;
  };
  for (bool next = false;; next = true) {
    if (CAMSingleCaptureForDecode(frame_.data(), kDecodeSize.code, CAM_PIXELS_LUMA, next) != CAM_OK) {
      return {IMG_ERR_CAMERA};
    }
    if (!ShowFrame()) return {IMG_ERR_DEVICE};
    if (Mask() == 0) return {IMG_ERR_NO_DECODE};
    const Attempt attempt = DecodeFrame(supervise);
    if (attempt.symbol || attempt.result != IMG_OK) return attempt;
  }
}

Attempt Imager::DecodeFrame(const Decoder::Supervisor& supervise) {
  const Image image{frame_, kDecodeSize.capture_width, kDecodeSize.height, /*bits_per_pixel=*/8};
  const int32_t retries = settings_.deliberation - kUsualDeliberation;
  for (int32_t effort = kNormal;; ++effort) {
    const Attempt attempt = decoder_.Decode(image, Mask(), camera_stepping_, static_cast<Effort>(effort), supervise);
    if (attempt.symbol || attempt.result != IMG_OK || effort >= retries) return attempt;
  }
}

bool Imager::ShowFrame() const {
  if (!decode_preview_on_) return true;
  const ui::Pixels grey{
      .size = {kDecodeSize.capture_width, kDecodeSize.height}, .format = ui::PixelFormat::kIndexed8, .bytes = frame_};
  return ui::Canvas(ui::Handle(decode_preview_.window)).Copy(grey, AreaOf(decode_preview_));
}

void Imager::Indicate(bool read) const {
  if (!read) {
    if (settings_.led == kLedOnReadAndFailure) Blink(DSV_INDICATOR_SCAN_ERROR);
    return;
  }
  if (settings_.vibrator) DSVPlayVibrator(DSV_VIBRATION_SCAN_END, 0, 0, 0);
  if (settings_.buzzer) DSVPlayBuzzer(DSV_SOUND_SCAN_END, 0, 0);
  if (settings_.led != kLedOff) Blink(DSV_INDICATOR_SCAN_OK);
}

}  // namespace codesnap
