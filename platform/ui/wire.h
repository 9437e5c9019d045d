// How the values of protocol.h become frames, and how frames travel over a channel.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/posix/channel.h"
#include "platform/ui/protocol.h"

namespace ui::protocol {

template <typename T, typename Coder>
concept HasFields = requires(Coder& coder, T& value) { Fields(coder, value); };

// Plain values travel as their bytes, a sequence as its length and its elements, a record as its Fields.
class Encoder {
 public:
  template <typename... Values>
  Encoder& operator()(const Values&... values) {
    (Put(values), ...);
    return *this;
  }

  void Append(os::Bytes bytes) { writer_.Append(bytes); }
  os::Buffer Take() { return writer_.Take(); }

 private:
  template <typename T>
  void Put(const T& value) {
    if constexpr (HasFields<T, Encoder>) {
      Fields(*this, const_cast<T&>(value));
    } else if constexpr (os::Record<T>) {
      writer_.Write(value);
    } else {
      PutSequence(value);
    }
  }
  template <typename T>
  void Put(const std::optional<T>& value) {
    Put(value.has_value());
    if (value) Put(*value);
  }
  template <typename... Types>
  void Put(const std::variant<Types...>& value) {
    Put(static_cast<uint8_t>(value.index()));
    std::visit(*this, value);
  }
  template <typename Sequence>
  void PutSequence(const Sequence& sequence) {
    using Element = typename Sequence::value_type;
    Put(static_cast<uint32_t>(sequence.size()));
    if constexpr (os::Record<Element>) {
      writer_.Append({reinterpret_cast<const uint8_t*>(sequence.data()), sequence.size() * sizeof(Element)});
    } else {
      for (const Element& element : sequence) Put(element);
    }
  }

  os::ByteWriter writer_;
};

// Once the bytes have fallen short or made no sense, ok() is false and the values are not to be used.
class Decoder {
 public:
  explicit Decoder(os::Bytes bytes) : reader_(bytes) {}

  template <typename... Values>
  void operator()(Values&... values) {
    (Get(values), ...);
  }
  template <typename T>
  T Read() {
    T value{};
    Get(value);
    return value;
  }

  os::Bytes TakeRest() { return reader_.TakeRest(); }
  bool ok() const { return reader_.ok(); }

 private:
  static constexpr int kDeepestNesting = 64;

  void Fail() { reader_.Skip(reader_.remaining() + 1); }

  void Get(bool& value) { value = reader_.U8() != 0; }
  template <typename T>
  void Get(T& value) {
    if constexpr (HasFields<T, Decoder>) {
      Fields(*this, value);
    } else if constexpr (os::Record<T>) {
      value = reader_.Read<T>();
    } else {
      GetSequence(value);
    }
  }
  template <typename T>
  void Get(std::optional<T>& value) {
    if (Read<bool>()) Get(value.emplace());
  }
  template <typename... Types>
  void Get(std::variant<Types...>& value) {
    const uint8_t wanted = reader_.U8();
    uint8_t index = 0;
    if (!((index++ == wanted && (Get(value.template emplace<Types>()), true)) || ...)) Fail();
  }
  template <typename Sequence>
  void GetSequence(Sequence& sequence) {
    using Element = typename Sequence::value_type;
    const size_t count = reader_.U32();
    if constexpr (os::Record<Element>) {
      const os::Bytes bytes = reader_.Take(count * sizeof(Element));
      sequence.resize(bytes.size() / sizeof(Element));
      os::CopyBytes({reinterpret_cast<uint8_t*>(sequence.data()), bytes.size()}, bytes);
    } else {
      if (++depth_ > kDeepestNesting) Fail();
      while (ok() && sequence.size() < count) Get(sequence.emplace_back());
      --depth_;
    }
  }

  os::ByteReader reader_;
  int depth_ = 0;
};

// A frame may be larger than a channel's message, so it travels in pieces, each after a byte that marks the last.
// Neither class ever waits.
class FrameSender {
 public:
  void Add(os::Buffer frame) { frames_.push_back(std::move(frame)); }
  // kTimeout: the channel is full, and the rest goes at the next call.
  os::Status Flush(const posix::Channel& channel);

 private:
  std::vector<os::Buffer> frames_;
  size_t sent_ = 0;  // of the first frame
};

class FrameReceiver {
 public:
  static constexpr size_t kLargestFrame = 64 << 20;

  // kTimeout: no frame is complete yet. kInvalidData: the peer sends something else.
  os::Result<os::Buffer> Next(const posix::Channel& channel);

 private:
  os::Buffer frame_;
};

}  // namespace ui::protocol
