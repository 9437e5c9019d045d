// Views of raw bytes, and the bounds-checked reader and the writer for records from and to the outside.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace os {

static_assert(std::endian::native == std::endian::little, "records are laid out as on the terminal");

using Bytes = std::span<const uint8_t>;
using MutableBytes = std::span<uint8_t>;
using Buffer = std::vector<uint8_t>;

// A number, an array or a structure whose bytes are all there is to it.
template <typename T>
concept Record = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !requires(T view) { view.substr(); } &&
                 !requires(T view) { view.subspan(0); };

template <Record T>
Bytes BytesOf(const T& record) {
  return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

template <Record T>
MutableBytes MutableBytesOf(T& record) {
  return {reinterpret_cast<uint8_t*>(&record), sizeof record};
}

inline Bytes TextBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline Bytes TextBytes(std::u16string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)};
}
inline std::string_view AsText(Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// The record at the start of `bytes`; nothing when they are too few.
template <Record T>
std::optional<T> RecordFrom(Bytes bytes) {
  if (bytes.size() < sizeof(T)) return std::nullopt;
  T record;
  std::memcpy(static_cast<void*>(&record), bytes.data(), sizeof record);
  return record;
}

// Copies as much of `from` as fits, and returns how much that was.
inline size_t CopyBytes(MutableBytes to, Bytes from) {
  const size_t size = to.size() < from.size() ? to.size() : from.size();
  if (size != 0) std::memmove(to.data(), from.data(), size);
  return size;
}

// Reads little-endian fields in order. A read past the end gives zeros or nothing and clears ok() for good, so a
// decoder reads all its fields and checks once.
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : rest_(bytes) {}

  template <Record T>
  T Read() {
    return RecordFrom<T>(Take(sizeof(T))).value_or(T{});
  }
  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U32() { return Read<uint32_t>(); }

  Bytes Take(size_t size) {
    if (size > rest_.size()) {
      ok_ = false;
      rest_ = {};
      return {};
    }
    const Bytes taken = rest_.first(size);
    rest_ = rest_.subspan(size);
    return taken;
  }
  Bytes TakeRest() { return Take(rest_.size()); }
  void Skip(size_t size) { Take(size); }

  size_t remaining() const { return rest_.size(); }
  bool ok() const { return ok_; }

 private:
  Bytes rest_;
  bool ok_ = true;
};

// Appends little-endian fields to a growing buffer.
class ByteWriter {
 public:
  template <Record T>
  ByteWriter& Write(const T& record) {
    return Append(BytesOf(record));
  }
  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }

  ByteWriter& Append(Bytes bytes);
  ByteWriter& Zeros(size_t count);
  // A field of exactly `size` bytes: `bytes`, cut or filled up with zeros.
  ByteWriter& Field(Bytes bytes, size_t size);

  size_t size() const { return buffer_.size(); }
  Bytes bytes() const { return buffer_; }
  Buffer Take() { return std::move(buffer_); }

 private:
  Buffer buffer_;
};

}  // namespace os
