// The control codes and request records of "UIO1:" and "NDS0:", shared by the devices and their client in uio.h. A name
// token lends the adapter's name, with its NUL.
#pragma once

#include <cstdint>

#include "platform/ndis/uio.h"

namespace os::ndis {

// The record is the input, and the answer comes back in it. The size returned is the header's and that of the data
// written or read; after a failure, whose Status is the last error, it is the header's and that of the data needed.
inline constexpr uint32_t kControlQueryOid = 0x120804;
inline constexpr uint32_t kControlSetOid = 0x120814;

struct OidHeader {
  Oid oid;
  uint32_t name_token;
};
static_assert(sizeof(OidHeader) == kOidHeaderSize);

// The answer is the record again, with the texts behind it.
inline constexpr uint32_t kControlQueryBinding = 0x12080C;
inline constexpr size_t kBindingAnswerSize = 1024;

struct BindingRecord {
  uint32_t index;
  uint32_t name_offset;
  uint32_t name_size;
  uint32_t description_offset;
  uint32_t description_size;
};
static_assert(sizeof(BindingRecord) == 20);

inline constexpr uint32_t kControlRequestNotifications = 0x12081C;

struct NotificationRequest {
  uint32_t queue_token;
  uint32_t types;
};

// Their records, Statistics and AdapterInformation, travel in the output buffer.
inline constexpr uint32_t kControlStatistics = 0x120824;
inline constexpr uint32_t kControlAdapterInformation = 0x12082C;

// Of "NDS0:". The input is a multi-string that starts with the adapter's name.
inline constexpr uint32_t kControlRebind = 0x17002E;

}  // namespace os::ndis
