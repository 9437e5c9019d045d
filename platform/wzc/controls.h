// What the service and its client share: the device's requests, and the stored form of a list.
#pragma once

#include "platform/registry/registry.h"
#include "platform/wzc/wzc.h"

namespace os::wzc {

inline constexpr std::u16string_view kDevice = u"ZCF1:";

inline constexpr uint32_t kControlQueryContext = 1;
inline constexpr uint32_t kControlSetContext = 2;
// The input is a ListHeader and that many Network records; the answer, the fields set.
inline constexpr uint32_t kControlSetList = 3;

struct ListHeader {
  uint32_t count;
  uint32_t name_token;
};

// A value for each adapter: each record in turn, followed by its connection data.
inline constexpr KeyPath kListsKey = LocalMachine(u"Comm\\WZC\\Preferred");

}  // namespace os::wzc
