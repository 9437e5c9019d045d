/*
 * Gathers a message's blocks in one fixed buffer and hands it out whole, as wide text or piece by
 * piece. Add appends each block, then Complete takes the length that the last block states, which
 * may differ from the bytes gathered. The stepwise calls walk up to that length, each from its own
 * position.
 */
#include "filelink/nexorlib/received_message.h"

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {

void ReceivedMessage::Clear() {
  bytes_.fill(0);
  filled_ = length_ = byte_position_ = wide_position_ = 0;
}

bool ReceivedMessage::Add(const DataTransmitBlock& block) {
  if (block.data.size() > kLongestCompatibleMessage - filled_) return false;
  filled_ += os::CopyBytes(os::MutableBytes(bytes_).subspan(filled_), block.data);
  parameter_ = os::FieldText(block.header.name);
  ends_transmission_ = block.header.code0 != 0;
  return true;
}

void ReceivedMessage::Complete(const DataTransmitHeader& last) {
  // A stated 999999 becomes 10000. Bytes beyond the gathered ones read as the zeros that Clear
  // left.
  length_ = std::min(size_t{last.value}, kLongestCompatibleMessage);
}

void ReceivedMessage::SetText(std::string_view text) {
  Clear();
  filled_ = length_ = os::CopyBytes(bytes_, os::TextBytes(text));
}

const char16_t* ReceivedMessage::WideCopy() {
  os::StoreText(wide_, os::FromMultibyte(os::AsText(bytes_).substr(0, filled_)));
  return wide_.data();
}

const char16_t* ReceivedMessage::WideParameter() {
  os::StoreText(wide_parameter_, os::FromMultibyte(parameter_));
  return wide_parameter_.data();
}

const uint8_t* ReceivedMessage::NextBytes(int16_t count, int16_t* got) {
  return bytes() + Advance(byte_position_, count, got);
}

const char16_t* ReceivedMessage::NextWide(int16_t count, int16_t* got) {
  return WideCopy() + Advance(wide_position_, count, got);
}

// Returns the old position.
size_t ReceivedMessage::Advance(size_t& position, int16_t count, int16_t* got) const {
  // A negative count acts as 0. With 2500 bytes, calls for 1000 yield 1000, 1000, 500 and then 0.
  const size_t size = std::min(static_cast<size_t>(std::max<int16_t>(count, 0)), length_ - position);
  if (got != nullptr) *got = static_cast<int16_t>(size);
  return std::exchange(position, position + size);
}

}  // namespace nexor
