// The last message from the PC, as the compatibility API hands it out. The pointers that it gives stay valid for good.
#pragma once

#include <array>
#include <string>

#include "filelink/engine/records.h"

namespace nexor {

inline constexpr size_t kLongestCompatibleMessage = 10'000;

class ReceivedMessage {
 public:
  void Clear();
  // False when the block does not fit any more.
  bool Add(const DataTransmitBlock& block);
  // The message has the length that its last block states, as far as the buffer goes.
  void Complete(const DataTransmitHeader& last);
  void SetText(std::string_view text);

  int32_t length() const { return static_cast<int32_t>(length_); }
  const uint8_t* bytes() const { return bytes_.data(); }
  std::string_view text() const { return os::AsText(bytes_).substr(0, length_); }
  const char16_t* WideCopy();
  const std::string& parameter() const { return parameter_; }
  const char16_t* WideParameter();
  bool ends_transmission() const { return ends_transmission_; }

  // The message piece by piece; each has a position of its own.
  const uint8_t* NextBytes(int16_t count, int16_t* got);
  const char16_t* NextWide(int16_t count, int16_t* got);

 private:
  size_t Advance(size_t& position, int16_t count, int16_t* got) const;

  std::array<uint8_t, kLongestCompatibleMessage + 1> bytes_{};
  std::array<char16_t, kLongestCompatibleMessage + 1> wide_{};
  std::array<char16_t, DataTransmitBlock::kLongestName + 1> wide_parameter_{};
  std::string parameter_;
  size_t filled_ = 0;
  size_t length_ = 0;
  size_t byte_position_ = 0;
  size_t wide_position_ = 0;
  bool ends_transmission_ = false;
};

}  // namespace nexor
