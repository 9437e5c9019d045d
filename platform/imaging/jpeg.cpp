#include <cstdio>  // jpeglib.h relies on it
#include <cstdlib>

#include <jpeglib.h>

#include "platform/base/scope_exit.h"
#include "platform/imaging/codecs.h"

namespace imaging {
namespace {

constexpr size_t kLargestMarker = 65533;
constexpr uint8_t kThumbnailMarkerStart[] = {'J', 'F', 'X', 'X', 0, 0x10};

struct JpegFailure {};

// The library only warns of damaged data and fills the rest with grey; here that is a failure like any other.
struct StrictErrors : jpeg_error_mgr {
  StrictErrors() {
    jpeg_std_error(this);
    error_exit = [](j_common_ptr) { throw JpegFailure{}; };
    emit_message = [](j_common_ptr, int level) {
      if (level < 0) throw JpegFailure{};
    };
  }
};

// Reads the header and lets `action` go on from there. Nothing when either fails.
template <typename Value, typename Action>
std::optional<Value> WithDecoder(os::Bytes file, Action action) {
  StrictErrors errors;
  jpeg_decompress_struct decoder{.err = &errors};
  const os::ScopeExit release([&] { jpeg_destroy_decompress(&decoder); });
  try {
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, file.data(), file.size());
    jpeg_read_header(&decoder, TRUE);
    return action(decoder);
  } catch (const JpegFailure&) {
    return std::nullopt;
  }
}

unsigned LargestReduction(const jpeg_decompress_struct& decoder, Size enough) {
  for (const unsigned divisor : {8U, 4U, 2U}) {
    if (static_cast<int>(decoder.image_width / divisor) >= enough.width &&
        static_cast<int>(decoder.image_height / divisor) >= enough.height) {
      return divisor;
    }
  }
  return 1;
}

// `extension` is a marker to follow the JFIF one. A thumbnail's own stream carries neither.
os::Buffer Compress(const Picture& picture, const JpegOptions& options, bool with_jfif, os::Bytes extension) {
  StrictErrors errors;
  jpeg_compress_struct encoder{.err = &errors};
  unsigned char* stream = nullptr;
  unsigned long stream_size = 0;
  const os::ScopeExit release([&] {
    jpeg_destroy_compress(&encoder);
    std::free(stream);
  });

  jpeg_create_compress(&encoder);
  jpeg_mem_dest(&encoder, &stream, &stream_size);
  encoder.image_width = picture.size.width;
  encoder.image_height = picture.size.height;
  encoder.input_components = Picture::kPixelBytes;
  encoder.in_color_space = options.from_yuv ? JCS_YCbCr : JCS_EXT_BGR;
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, options.quality, TRUE);
  encoder.comp_info[0].v_samp_factor = options.halve_chroma_rows ? 2 : 1;
  encoder.write_JFIF_header = with_jfif;
  encoder.JFIF_minor_version = 2;

  jpeg_start_compress(&encoder, TRUE);
  if (!extension.empty()) jpeg_write_marker(&encoder, JPEG_APP0, extension.data(), extension.size());
  for (int y = 0; y < picture.size.height; ++y) {
    auto* row = const_cast<JSAMPROW>(picture.At(0, y));
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  return {stream, stream + stream_size};
}

// A thumbnail must fit one marker, so a busy one loses quality until it does.
os::Buffer ThumbnailMarker(const Picture& picture, JpegOptions options) {
  const Picture small = Resample(picture, *options.thumbnail);
  for (; options.quality > 0; options.quality /= 2) {
    os::ByteWriter marker;
    marker.Append(kThumbnailMarkerStart).Append(Compress(small, options, /*with_jfif=*/false, {}));
    if (marker.size() <= kLargestMarker) return marker.Take();
  }
  throw JpegFailure{};
}

}  // namespace

std::optional<Size> MeasureJpeg(os::Bytes file) {
  return WithDecoder<Size>(file, [](const jpeg_decompress_struct& decoder) {
    return Size{static_cast<int>(decoder.image_width), static_cast<int>(decoder.image_height)};
  });
}

std::optional<Picture> DecodeJpeg(os::Bytes file, std::optional<Size> enough) {
  return WithDecoder<Picture>(file, [&](jpeg_decompress_struct& decoder) {
    decoder.out_color_space = JCS_EXT_BGR;
    if (enough) decoder.scale_denom = LargestReduction(decoder, *enough);
    jpeg_start_decompress(&decoder);
    Picture picture({static_cast<int>(decoder.output_width), static_cast<int>(decoder.output_height)});
    for (int y = 0; y < picture.size.height; ++y) {
      JSAMPROW row = picture.At(0, y);
      jpeg_read_scanlines(&decoder, &row, 1);
    }
    return picture;
  });
}

std::optional<os::Buffer> EncodeJpeg(const Picture& picture, const JpegOptions& options) {
  if (picture.pixels.empty()) return std::nullopt;
  try {
    return Compress(picture, options, /*with_jfif=*/true,
                    options.thumbnail ? ThumbnailMarker(picture, options) : os::Buffer{});
  } catch (const JpegFailure&) {
    return std::nullopt;
  }
}

}  // namespace imaging
