#include "wlan/qm47bg/message.h"

#include <algorithm>

namespace wlan {
namespace {

// The commands that the firmware knows, as ranges of codes.
constexpr std::pair<uint16_t, uint16_t> kKnownCodes[] = {{3, 6},   {9, 11},  {16, 38}, {40, 40}, {43, 58},
                                                         {64, 64}, {67, 68}, {74, 79}, {88, 88}, {101, 101}};

}  // namespace

uint16_t ReplyCodeFor(Code code) {
  const auto number = static_cast<uint16_t>(code == Code::kAssociate ? Code::kAssociationResult : code);
  const bool known = std::ranges::any_of(
      kKnownCodes, [number](auto range) { return number >= range.first && number <= range.second; });
  return kReplyBit | (known ? number : 0);
}

Message::Message(Code code, size_t size) : bytes_(size) {
  Put(0, CmdHeader{.code = static_cast<uint16_t>(code), .size = static_cast<uint16_t>(size)});
}

Message& Message::PutBytes(size_t offset, os::Bytes bytes, size_t field_size) {
  assert(offset + field_size <= bytes_.size());
  os::CopyBytes(os::MutableBytes(bytes_).subspan(offset, field_size), bytes);
  return *this;
}

os::Bytes Message::Slice(size_t offset, size_t size) const {
  if (offset >= bytes_.size()) return {};
  return bytes().subspan(offset, std::min(size, bytes_.size() - offset));
}

}  // namespace wlan
