#include <png.h>

#include "platform/base/scope_exit.h"
#include "platform/imaging/codecs.h"

namespace imaging {
namespace {

std::optional<Size> BeginReading(png_image& image, os::Bytes file) {
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  return Size{static_cast<int>(image.width), static_cast<int>(image.height)};
}

}  // namespace

std::optional<Size> MeasurePng(os::Bytes file) {
  png_image image{};
  const os::ScopeExit release([&] { png_image_free(&image); });
  return BeginReading(image, file);
}

std::optional<Picture> DecodePng(os::Bytes file) {
  constexpr png_color kPaper{255, 255, 255};  // what shows through clear pixels

  png_image image{};
  const os::ScopeExit release([&] { png_image_free(&image); });
  const auto size = BeginReading(image, file);
  if (!size) return std::nullopt;
  image.format = PNG_FORMAT_BGR;
  Picture picture(*size);
  if (!png_image_finish_read(&image, &kPaper, picture.pixels.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

}  // namespace imaging
