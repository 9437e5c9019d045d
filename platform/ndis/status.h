#pragma once

#include <cstdint>

namespace os::ndis {

// How a request or a send ended, and what an adapter indicates. "UIO1:" passes a failure on as the last error, so the
// numbers keep clear of os::Error.
enum class Status : uint32_t {
  kSuccess = 0,
  kPending = 0x20000001,  // between the host and a miniport only: a completion follows

  kFailure,
  kResources,
  kNotAccepted,
  kNotSupported,
  kInvalidOid,
  kInvalidLength,
  kInvalidData,
  kBufferTooShort,
  kAdapterNotFound,
  kAdapterNotReady,
  kAdapterRemoved,
  kNoCable,
  kRequestAborted,
  kUnsupportedMedia,
  kBadVersion,

  kMediaConnect,
  kMediaDisconnect,
  kMediaSpecific,
};

}  // namespace os::ndis
