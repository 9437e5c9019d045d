/*
 * Exports image processing as C-style calls that return codes. The flash merger lives from IPLInit
 * to IPLDeinit and only IPLDigitalFlash needs it; colour conversion and bitmap writing work
 * without it.
 */
#include "camera/common/allocation.h"
#include "camera/common/bmp_writer.h"
#include "camera/common/pixels.h"
#include "camera/pixelpipe/flash_merger.h"
#include "pixelpipe.h"

namespace {

std::optional<camera::FlashMerger> merger;

}  // namespace

int32_t IPLInit() try {
  if (merger) return IPL_ERR_INITIALISED;
  // If this throws, the merger stays empty and a later IPLInit can try again.
  merger.emplace();
  return IPL_OK;
} catch (const std::bad_alloc&) {
  return IPL_ERR_MEMORY;
}

int32_t IPLDeinit() {
  merger.reset();
  return IPL_OK;
}

int32_t IPLDigitalFlash(uint8_t* out, uint8_t* frames, int32_t flag, const CamCaptureInfo* info) try {
  // Bad arguments are reported first, even before IPLInit.
  if (!out || !frames || !info || flag != 0) return IPL_ERR_ARGUMENT;
  return merger ? merger->Merge(out, frames, *info) : IPL_ERR_NOT_INITIALISED;
} catch (const std::bad_alloc&) {
  return IPL_ERR_MEMORY;
}

int32_t IPLConvertYUVtoRGB888(uint8_t* bgr, const uint8_t* yuv, int32_t width, int32_t height) {
  if (!bgr || !yuv) return IPL_ERR_ARGUMENT;
  // A width or height of zero or less converts nothing and still returns IPL_OK. The cast comes
  // first so that the product is not formed in int.
  const size_t pixels = width > 0 && height > 0 ? static_cast<size_t>(width) * height : 0;
  camera::YuvToColour({bgr, pixels * camera::kColourPixelBytes}, {yuv, pixels * camera::kRawPixelBytes});
  return IPL_OK;
}

int32_t IPLMakeBmpFile(void* file, const uint8_t* pixels, int32_t /*reserved*/, int32_t width, int32_t height,
                       int32_t row_bytes, int32_t rows) {
  if (!file || !pixels || width <= 0 || height <= 0 || row_bytes / camera::kColourPixelBytes < width || rows < height) {
    return IPL_ERR_ARGUMENT;
  }
  const auto stride = static_cast<size_t>(row_bytes);
  // Skips the surplus rows at the start: with 288 rows and a height of 240, the picture begins at
  // row 48.
  const camera::BmpSource source{.pixels = pixels + (rows - height) * stride,
                                 .width = width,
                                 .height = height,
                                 .row_bytes = static_cast<size_t>(width) * camera::kColourPixelBytes,
                                 .stride = stride};
  // Allocated before anything is written, so running out of memory leaves the file untouched.
  auto row_buffer = camera::TryAllocate(camera::BmpRowBufferBytes(source.row_bytes));
  if (!row_buffer) return IPL_ERR_MEMORY;
  const auto outcome = camera::WriteBmp(*static_cast<os::File*>(file), source, *row_buffer);
  return outcome == camera::BmpOutcome::kWritten ? IPL_OK : IPL_ERR_FILE;
}
