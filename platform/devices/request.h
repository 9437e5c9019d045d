// A call to a device, as it is inside the caller and again inside the device manager. Private to the platform.
#pragma once

#include <span>
#include <string_view>

#include "platform/devices/device.h"

namespace devices {

// Every operation answers with an os::ControlResult. Except for the two kinds of control its value is 1 or 0.
enum class Operation : uint8_t {
  kOpen,  // `returned` is the handle
  kClose,
  kControl,
  kRead,   // into the output; `returned` is the count
  kWrite,  // from the input; `returned` is the count
  kOpenControlClose,
};

struct Request {
  Operation operation;
  std::u16string_view name;
  os::Access access = os::Access::kReadWrite;
  os::Share share = os::Share::kNone;
  uint32_t handle = 0;
  uint32_t code = 0;
  os::MutableBytes input;
  bool input_comes_back = false;
  os::MutableBytes output;
  std::span<const os::MutableBytes> loans;

  bool opens() const { return operation == Operation::kOpen || operation == Operation::kOpenControlClose; }
};

inline os::ControlResult Failed(os::Error error) { return {.error = error}; }

}  // namespace devices
