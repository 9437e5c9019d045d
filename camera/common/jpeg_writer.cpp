/*
 * Encodes a frame into a JPEG file that is created anew or overwritten. The settings' variant
 * number picks the chroma sampling and the thumbnail, and the encoder writes straight into the
 * open file. A file that did not turn out whole is deleted again.
 */
#include "camera/common/jpeg_writer.h"

#include "platform/files/file_system.h"

namespace camera {
namespace {

struct Variant {
  JpegSampling sampling;
  JpegSizeRecord thumbnail;
};

Variant VariantOf(int32_t number) {
  switch (number) {
    case 2: return {JpegSampling::k420, {}};
    case 3: return {JpegSampling::k422, {.wanted = 1, .width = 160, .height = 120}};
    case 4: return {JpegSampling::k422, {.wanted = 1, .width = 320, .height = 240}};
    default: return {JpegSampling::k422, {}};
  }
}

}  // namespace

JpegOutcome WriteJpeg(os::Path path, os::Bytes frame, JpegInput input, const FrameSize& size,
                      const CamImageSettings& settings) {
  auto file = os::File::Open(path, os::Access::kWrite, os::Creation::kCreateAlways);
  if (!file) return JpegOutcome::kNotCreated;

  const Variant variant = VariantOf(settings.variant);
  // At 213x160 the source is 224 columns wide and the picture 213, so the last 11 are left out.
  const JpegEncodeRecord record{.source_width = size.capture_width,
                                .source_height = size.height,
                                .width = size.output_width,
                                .height = size.height,
                                .components = kColourPixelBytes,
                                .input = input,
                                .quality = settings.quality,
                                .sampling = variant.sampling};
  const bool encoded = JPGEncodeToFileEx(&*file, frame.data(), &record, &variant.thumbnail, kJpegJfif) == kJpegDone;
  // Close comes first, so the file is shut before the deletion even if the encoder failed.
  if (file->Close() && encoded) return JpegOutcome::kWritten;
  os::DeleteFile(path).Ignore();
  return JpegOutcome::kEncoderFailed;
}

}  // namespace camera
