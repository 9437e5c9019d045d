#include "camera/common/bmp_writer.h"

#include <algorithm>

#include "platform/imaging/bmp_header.h"

namespace camera {
namespace {

constexpr int kRowsPerWrite = 2;

}  // namespace

size_t BmpRowBufferBytes(size_t row_bytes) { return kRowsPerWrite * imaging::PaddedBmpRow(row_bytes); }

BmpOutcome WriteBmp(os::File& file, const BmpSource& source, os::MutableBytes row_buffer) {
  assert(row_buffer.size() >= BmpRowBufferBytes(source.row_bytes));
  if (!file.Write(os::BytesOf(imaging::BmpFileHeaderFor(source.row_bytes, source.height)))) {
    return BmpOutcome::kFileHeaderFailed;
  }
  if (!file.Write(os::BytesOf(imaging::BmpInfoHeader{.width = source.width, .height = source.height}))) {
    return BmpOutcome::kInfoHeaderFailed;
  }

  const size_t padding = imaging::PaddedBmpRow(source.row_bytes) - source.row_bytes;
  for (int rows_left = source.height; rows_left > 0;) {
    uint8_t* end = row_buffer.data();
    for (int i = 0; i < kRowsPerWrite && rows_left > 0; ++i) {
      end = std::copy_n(source.pixels + --rows_left * source.stride, source.row_bytes, end);
      end = std::fill_n(end, padding, 0);
    }
    if (!file.Write({row_buffer.data(), end})) return BmpOutcome::kRowsFailed;
  }
  return BmpOutcome::kWritten;
}

}  // namespace camera
