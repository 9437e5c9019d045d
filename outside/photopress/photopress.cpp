/*
 * Encodes raw camera or bitmap pixels as a JPEG and writes it to an open file. The C entry checks
 * both records, Unpack copies the wanted corner into a Picture of three bytes per pixel, and the
 * encoder's stream is written in one go. YUV input stays YUV on the way; the encoder is told so by
 * an option.
 */
#include "outside/photopress/photopress.h"

#include <algorithm>
#include <new>

#include "platform/imaging/picture.h"

namespace {

using imaging::Picture;

// In YUV 4:2:2 two pixels share four bytes, so source rows must be even in width; the picture cut
// from them may be odd.
bool IsValid(const JpegEncodeRecord& record) {
  const bool known_input =
      record.input == JpegInput::kBgr24 || (record.input == JpegInput::kYuv422 && record.source_width % 2 == 0);
  return known_input && record.components == Picture::kPixelBytes && record.width > 0 && record.height > 0 &&
         record.width <= record.source_width && record.height <= record.source_height;
}

bool IsValid(const JpegSizeRecord& thumbnail) {
  return !thumbnail.wanted || (thumbnail.width > 0 && thumbnail.height > 0);
}

void UnpackYuvRow(const uint8_t* row, int width, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    // Pixel 5 lies in the pair at byte 8: its luminance is byte 11, and its U and V are bytes 8
    // and 10, shared with pixel 4.
    const uint8_t* pair = row + x / 2 * 4;
    *out++ = pair[x % 2 == 0 ? 1 : 3];
    *out++ = pair[0];
    *out++ = pair[2];
  }
}

Picture Unpack(const uint8_t* pixels, const JpegEncodeRecord& record) {
  Picture picture({record.width, record.height});
  for (int y = 0; y < record.height; ++y) {
    // Steps by the source's width, not the picture's, to skip what lies to the right of the
    // corner.
    const size_t first_pixel = static_cast<size_t>(y) * record.source_width;
    if (record.input == JpegInput::kYuv422) {
      UnpackYuvRow(pixels + first_pixel * 2, record.width, picture.At(0, y));
    } else {
      std::copy_n(pixels + first_pixel * Picture::kPixelBytes, record.width * Picture::kPixelBytes, picture.At(0, y));
    }
  }
  return picture;
}

}  // namespace

uint32_t JPGEncodeToFileEx(os::File* file, const uint8_t* pixels, const JpegEncodeRecord* record,
                           const JpegSizeRecord* thumbnail, uint32_t container) try {
  // The null checks must stay ahead of the calls that dereference the records.
  if (!file || !pixels || !record || !thumbnail || !IsValid(*record) || !IsValid(*thumbnail) ||
      container != kJpegJfif) {
    return kJpegBadArgument;
  }
  imaging::JpegOptions options{.quality = record->quality,
                               .halve_chroma_rows = record->sampling == JpegSampling::k420,
                               .from_yuv = record->input == JpegInput::kYuv422};
  if (thumbnail->wanted) options.thumbnail = imaging::Size{thumbnail->width, thumbnail->height};

  const auto stream = imaging::EncodeJpeg(Unpack(pixels, *record), options);
  if (!stream) return kJpegBadArgument;
  return file->Write(*stream) ? kJpegDone : kJpegWriteFailed;
} catch (const std::bad_alloc&) {
  return kJpegNoMemory;
}
