#pragma once

#include <optional>

#include "camera/common/jpeg_writer.h"

namespace camera {

// Converts frames to 24-bit colour and writes them, in memory that is set aside once. A failure is logged.
class ImageFiles {
 public:
  static std::optional<ImageFiles> Create();

  // The result holds until the next conversion.
  os::Bytes ColourFromYuv(os::Bytes frame);
  os::Bytes ColourFromRgb565(os::Bytes frame);

  [[nodiscard]] bool WriteBmpFile(os::Path path, os::Bytes colour, const FrameSize& size);
  [[nodiscard]] static bool WriteJpegFile(os::Path path, os::Bytes frame, JpegInput input, const FrameSize& size,
                                          const CamImageSettings& settings);

 private:
  ImageFiles(os::Buffer colour, os::Buffer rows) : colour_(std::move(colour)), rows_(std::move(rows)) {}

  os::MutableBytes RoomFor(os::Bytes frame);

  os::Buffer colour_;
  os::Buffer rows_;
};

}  // namespace camera
