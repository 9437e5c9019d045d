/*
 * Turns raw frames into 24-bit colour and writes pictures out as BMP or JPEG. Both conversions
 * fill the same buffer and return a view of it, cut to the frame at hand, which WriteBmpFile can
 * take. JPEG files are made from the frame as it is passed in and need neither buffer.
 */
#include "camera/framesvc/image_files.h"

#include "camera/common/allocation.h"
#include "camera/common/bmp_writer.h"
#include "camera/common/pixels.h"
#include "camera/eventlog/event_log.h"
#include "platform/files/file_system.h"

namespace camera {
namespace {

size_t ColourBytes(size_t pixels) { return pixels * kColourPixelBytes; }

bool Failed(std::string_view line) {
  os::DebugWrite(line);
  return false;
}

}  // namespace

std::optional<ImageFiles> ImageFiles::Create() {
  auto colour = TryAllocate(ColourBytes(kLargestSize.pixels()));
  // Rows take the output width only, as the columns captured beyond it stay out of the file.
  auto rows = TryAllocate(BmpRowBufferBytes(ColourBytes(kLargestSize.output_width)));
  if (!colour || !rows) return std::nullopt;
  return ImageFiles(*std::move(colour), *std::move(rows));
}

os::MutableBytes ImageFiles::RoomFor(os::Bytes frame) {
  // At two raw bytes to a pixel, a frame of 71680 bytes has 35840 pixels and takes 107520 bytes of
  // colour.
  return os::MutableBytes(colour_).first(ColourBytes(frame.size() / kRawPixelBytes));
}

os::Bytes ImageFiles::ColourFromYuv(os::Bytes frame) {
  YuvToColour(colour_, frame);
  return RoomFor(frame);
}

os::Bytes ImageFiles::ColourFromRgb565(os::Bytes frame) {
  Rgb565ToColour(colour_, frame);
  return RoomFor(frame);
}

bool ImageFiles::WriteBmpFile(os::Path path, os::Bytes colour, const FrameSize& size) {
  auto file = os::File::Open(path, os::Access::kWrite, os::Creation::kCreateAlways);
  if (!file) return Failed("Excep@[FSV] CreateFile failed\n");

  // A picture of 213 columns captured at 224 has 639 bytes to a row and 672 from one row to the
  // next.
  const BmpOutcome outcome = WriteBmp(*file,
                                      {.pixels = colour.data(),
                                       .width = size.output_width,
                                       .height = size.height,
                                       .row_bytes = ColourBytes(size.output_width),
                                       .stride = ColourBytes(size.capture_width)},
                                      rows_);
  if (outcome == BmpOutcome::kFileHeaderFailed) return Failed("Excep@[FSV] Make BMP File failed 1\n");
  if (outcome == BmpOutcome::kInfoHeaderFailed) return Failed("Excep@[FSV] Make BMP File failed 2\n");
  // Close stands first so that the file is closed whatever the outcome, before it is deleted; a
  // failing close counts as a failed write.
  if (file->Close() && outcome == BmpOutcome::kWritten) return true;
  os::DeleteFile(path).Ignore();
  return Failed("Excep@[FSV] MakeBmpFileFromRGB out Write failed\r\n");
}

bool ImageFiles::WriteJpegFile(os::Path path, os::Bytes frame, JpegInput input, const FrameSize& size,
                               const CamImageSettings& settings) {
  switch (WriteJpeg(path, frame, input, size, settings)) {
    case JpegOutcome::kNotCreated: return Failed("Excep@[FSV] Cannot Open File\n");
    case JpegOutcome::kEncoderFailed: return Failed("Excep@[FSV] JPGEncodeToFileEx Error\n");
    case JpegOutcome::kWritten: break;
  }
  return true;
}

}  // namespace camera
