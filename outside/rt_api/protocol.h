// What passes between the kit's API library and its stack, which is a device of the unit.
#pragma once

#include <optional>
#include <string_view>

#include "outside/rt_api/rt_types.h"
#include "platform/base/text.h"

namespace rxbt {

inline constexpr std::u16string_view kStackDevice = u"RXB0:";
inline constexpr uint32_t kCallCode = 0x520001;

// A request names the API function that makes it, or one of these.
inline constexpr std::string_view kNextNotice = "next notice";  // also says that the last one has been dealt with
inline constexpr std::string_view kReadObject = "read object";
inline constexpr std::string_view kAnswerObject = "answer object";
inline constexpr std::string_view kWriteObject = "write object";
inline constexpr std::string_view kEndObject = "end object";

using Values = std::array<uint32_t, 3>;

struct Request {
  char function[48] = {};
  int32_t handle = 0;
  Values values = {};
  RxAddress address = {};
  char16_t text[261] = {};
  uint32_t payload = 0;  // the token of a lent buffer
};
static_assert(sizeof(Request) == 596);

struct Reply {
  int32_t result = kRxOk;
  Values values = {};
  RxRemoteDevice device = {};
};
static_assert(sizeof(Reply) == 572);

// The first value of the reply to kNextNotice.
enum NoticeKind : uint32_t {
  kStackNotice,    // then the event type and the service; the device is the peer
  kHeadsetNotice,  // then the headset event
  kObexPeerNotice,
  kObjectNotice,  // then the size; the device's name is the object's
};

inline std::optional<RxAddress> ParseAddress(std::string_view text) {
  const auto pairs = os::Split(text, ':');
  RxAddress address;
  if (pairs.size() != address.size()) return std::nullopt;
  for (size_t i = 0; i < address.size(); ++i) {
    const auto byte = os::FromHex(pairs[i]);
    if (!byte || byte->size() != 1) return std::nullopt;
    address[i] = byte->front();
  }
  return address;
}

}  // namespace rxbt
