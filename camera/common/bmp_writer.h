#pragma once

#include "platform/files/file.h"

namespace camera {

// 24-bit pixels, top row first. Of each row of `stride` bytes the first `row_bytes` are the picture's.
struct BmpSource {
  const uint8_t* pixels;
  int width;
  int height;
  size_t row_bytes;
  size_t stride;
};

enum class BmpOutcome : uint8_t { kWritten, kFileHeaderFailed, kInfoHeaderFailed, kRowsFailed };

size_t BmpRowBufferBytes(size_t row_bytes);

// Writes two rows at a time through `row_buffer`, of at least BmpRowBufferBytes, and allocates nothing.
[[nodiscard]] BmpOutcome WriteBmp(os::File& file, const BmpSource& source, os::MutableBytes row_buffer);

}  // namespace camera
