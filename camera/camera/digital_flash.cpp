/*
 * Takes one still by capturing a burst of raw frames and merging them into a single picture. The
 * settings are read from the driver when the object is made, and the session is borrowed, so it
 * has to outlive the object. ToMemory does the capture and the merge; ToFile calls it for a raw
 * picture, converts that to colour, shows it in the preview window and writes the file. ToMemory
 * leaves the camera off, and ToFile starts the preview again from a copy made beforehand.
 */
#include "camera/camera/digital_flash.h"

#include "camera/common/allocation.h"
#include "camera/common/full_speed.h"
#include "camera/common/jpeg_writer.h"
#include "camera/eventlog/event_log.h"
#include "pixelpipe.h"
#include "platform/ui/canvas.h"

namespace camera {
namespace {

int32_t OutOfMemory() {
  CamEventLog(LogEvent::kOutOfMemory);
  return CAM_ERR_MEMORY;
}

// Nothing is drawn over the smallest preview.
ui::Rect AreaOf(const CamPreviewRequest& preview) {
  if (!IsPreviewSize(preview.size) || preview.size == CAM_SIZE_160X120) return {};
  const FrameSize& size = *FindFrameSize(preview.size);
  return ui::At(preview.x, preview.y, size.output_width, size.height);
}

bool WriteBmpFile(os::Path path, os::Bytes colour, const FrameSize& size) {
  auto file = os::File::Open(path, os::Access::kWrite, os::Creation::kCreateAlways);
  // Closing belongs to the condition, so a file whose last bytes cannot be written counts as not
  // written.
  const int width = size.output_width;
  return file &&
         IPLMakeBmpFile(&*file, colour.data(), 1, width, size.height, width * kColourPixelBytes, size.height) ==
             IPL_OK &&
         file->Close();
}

bool WriteJpegFile(const Session& session, os::Path path, os::Bytes yuv, const FrameSize& size) {
  CamImageSettings settings{};
  // JPEG needs the image settings from the driver. If they cannot be read, the caller sees the
  // same failure as for a file that cannot be written.
  return session.Fetch(Control::kGetImageSettings, &settings) == CAM_OK &&
         WriteJpeg(path, yuv, JpegInput::kYuv422, size, settings) == JpegOutcome::kWritten;
}

}  // namespace

std::optional<DigitalFlash> DigitalFlash::IfOn(Session& session) {
  CamDigitalFlashSettings settings{};
  // Settings that cannot be read count as switched off, so the caller falls back to an ordinary
  // capture.
  if (session.Fetch(Control::kGetDigitalFlash, &settings) != CAM_OK || settings.mode != kDigitalFlashOn) {
    return std::nullopt;
  }
  return DigitalFlash(session, settings);
}

int32_t DigitalFlash::ToMemory(uint8_t* buffer, int32_t size, int32_t format) const {
  if (!buffer || !IsBurstSize(size) || (format != CAM_PIXELS_YUV422 && format != CAM_PIXELS_BGR24)) {
    // The preview is stopped even for a refused request, to keep the promise that the camera is
    // off afterwards. The same goes for a lack of memory below.
    session_.StopPreview();
    return CAM_ERR_ARGUMENT;
  }
  const size_t frame_bytes = FindFrameSize(size)->pixels() * kRawPixelBytes;
  const bool to_colour = format == CAM_PIXELS_BGR24;
  auto burst = TryAllocate(frame_bytes * settings_.count);
  // The merge yields raw pixels. For colour they need a buffer of their own; otherwise the merge
  // writes straight into the caller's, and nothing is needed here.
  auto to_convert = TryAllocate(to_colour ? frame_bytes : 0);
  if (!burst || !to_convert) {
    session_.StopPreview();
    return OutOfMemory();
  }

  CamCaptureInfo info{};
  const int32_t captured =
      session_.CaptureBurst(burst->data(), size, CAM_PIXELS_YUV422, settings_.count, settings_.still, &info);
  if (captured != CAM_OK) return captured;

  const int32_t merged = IPLDigitalFlash(to_colour ? to_convert->data() : buffer, burst->data(), 0, &info);
  if (merged != IPL_OK) return merged == IPL_ERR_MEMORY ? CAM_ERR_MEMORY : CAM_ERR_DEVICE;
  if (to_colour) {
    // The dimensions are those the burst reported in info, which CaptureBurst fills on success.
    IPLConvertYUVtoRGB888(buffer, to_convert->data(), static_cast<int32_t>(info.width),
                          static_cast<int32_t>(info.height));
  }
  return CAM_OK;
}

int32_t DigitalFlash::ToFile(const char16_t* path, int32_t format, int32_t size_code) const {
  if (!path || !IsBurstSize(size_code) || (format != CAM_FILE_BMP && format != CAM_FILE_JPEG)) return CAM_ERR_ARGUMENT;
  // This has to be a copy taken now, since StopPreview clears the one in the session. Window 0 is
  // that cleared state.
  const CamPreviewRequest preview = session_.preview();
  if (preview.window == 0) return CAM_ERR_NO_PREVIEW;

  const FrameSize& size = *FindFrameSize(size_code);
  // Both buffers are allocated before the screen is blacked out and the camera is used, so a lack
  // of memory leaves the preview running.
  auto yuv = TryAllocate(size.pixels() * kRawPixelBytes);
  auto colour = TryAllocate(size.pixels() * kColourPixelBytes);
  if (!yuv || !colour) return OutOfMemory();

  const ui::Canvas canvas{ui::Handle(preview.window)};
  const ui::Rect area = AreaOf(preview);
  canvas.Fill(area, ui::kBlack);

  int32_t result = ToMemory(yuv->data(), size_code, CAM_PIXELS_YUV422);
  if (result == CAM_OK) {
    // It lives to the end of this block and so covers the conversion, the drawing and the writing,
    // but not the restart of the preview.
    const FullSpeed full_speed;
    IPLConvertYUVtoRGB888(colour->data(), yuv->data(), size.output_width, size.height);
    if (!area.IsEmpty()) canvas.Copy(ui::Pixels{.size = {size.output_width, size.height}, .bytes = *colour}, area);
    const bool written =
        format == CAM_FILE_JPEG ? WriteJpegFile(session_, path, *yuv, size) : WriteBmpFile(path, *colour, size);
    if (!written) result = CAM_ERR_FILE;
  }
  // Reached after a failed capture or write too. Its own result is dropped so that the caller
  // learns how the picture went.
  session_.StartPreview(preview);
  return result;
}

}  // namespace camera
