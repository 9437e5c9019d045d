// Writing a stream driver.
//
// At each boot the device manager goes through the subkeys of "Drivers\BuiltIn" by "Order", loads the library "Dll" and
// calls its Init. With a "Prefix" such as "DSV" and an "Index" (1 unless given) the device is "DSV1:" and the entries
// are DSV_Init, DSV_Open and so on; with bit 8 in "Flags", or without a prefix, they have the bare names. A library
// whose Init is missing or returns 0 is unloaded again. Requests come on many threads at once, and may block for ever.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace os {

// The types of the entries, of which a driver exports those it needs: extern "C" os::driver::Init DSV_Init;
// A context is the driver's own word, and 0 a refusal. The others return non-zero for success, or a count of bytes with
// UINT32_MAX for failure. The reason goes into the last error. A driver that wants one open at a time refuses the
// second.
namespace driver {
// `active_key` is the driver's subkey of "Drivers\Active" as a path, whose value "Key" names its "Drivers\BuiltIn" key.
using Init = uintptr_t(const char16_t* active_key);
using Deinit = int32_t(uintptr_t device);
// `access` and `share` are the numbers of os::Access and os::Share.
using Open = uintptr_t(uintptr_t device, uint32_t access, uint32_t share);
using Close = int32_t(uintptr_t open);
using IOControl = int32_t(uintptr_t open, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                          uint32_t output_size, uint32_t* returned);
using Read = uint32_t(uintptr_t open, uint8_t* buffer, uint32_t size);
using Write = uint32_t(uintptr_t open, const uint8_t* bytes, uint32_t size);
using Seek = uint32_t(uintptr_t open, int32_t distance, uint32_t origin);
// Called on the power manager's thread, while whoever asked for the suspend waits.
using PowerDown = void(uintptr_t device);
using PowerUp = void(uintptr_t device);
// Called before Close and Deinit, while requests may still be blocked in the driver, so that it can release them.
// Close itself comes only when the last request of that open has returned. Deinit is called when the name is taken.
using PreClose = int32_t(uintptr_t open);
using PreDeinit = int32_t(uintptr_t device);
}  // namespace driver

// The arguments of IOControl, with checked access to the buffers.
class ControlRequest {
 public:
  ControlRequest(uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output, uint32_t output_size,
                 uint32_t* returned)
      : code_(code),
        input_(input, input ? input_size : 0),
        output_(output, output ? output_size : 0),
        returned_(returned) {}

  uint32_t code() const { return code_; }
  MutableBytes input() const { return input_; }
  MutableBytes output() const { return output_; }

  // Nothing when the input is missing or too short.
  template <Record T>
  std::optional<T> Input() const {
    return RecordFrom<T>(input_);
  }

  // Puts out a record and its size. False, with nothing written, when the output is missing or too short.
  template <Record T>
  bool Answer(const T& record) const {
    if (output_.size() < sizeof record) return false;
    SetReturned(static_cast<uint32_t>(CopyBytes(output_, BytesOf(record))));
    return true;
  }

  void SetReturned(uint32_t size) const {
    if (returned_) *returned_ = size;
  }

 private:
  uint32_t code_;
  MutableBytes input_;
  MutableBytes output_;
  uint32_t* returned_;
};

// For `return os::Refuse(os::Error::kInvalidParameter);` in an entry.
inline int32_t Refuse(Error error) {
  SetLastError(error);
  return 0;
}

// The buffer that the caller of this thread's present request has lent under `token`. Other threads may use it until
// the request returns. kInvalidParameter: there is no such token, or its buffer has fewer than `least_size` bytes.
Result<MutableBytes> BorrowBuffer(uint32_t token, size_t least_size = 0);

}  // namespace os
