/*
 * Each call adds to the end of one buffer and returns the writer, so a record is written as a
 * chain of fields.
 */
#include "platform/base/bytes.h"

#include <algorithm>

namespace os {

ByteWriter& ByteWriter::Append(Bytes bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
  buffer_.resize(buffer_.size() + count);
  return *this;
}

ByteWriter& ByteWriter::Field(Bytes bytes, size_t size) {
  const size_t used = std::min(bytes.size(), size);
  return Append(bytes.first(used)).Zeros(size - used);
}

}  // namespace os
