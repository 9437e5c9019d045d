// Calling a stream device such as "DSV1:". From a driver the call stays inside the device manager's process.
#pragma once

#include <atomic>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/files/file.h"

namespace os {

// The most that one buffer of a request, or one lent buffer, may hold. More gives kInvalidParameter.
inline constexpr size_t kLargestRequestBuffer = 8 * 1024 * 1024;

// Buffers that a request points to. Where its record has a pointer, it holds the token that Lend returned; the driver
// reaches the buffer through BorrowBuffer (driver.h), for the time of that request only.
class Loans {
 public:
  // Never 0, which stands for a null pointer.
  uint32_t Lend(MutableBytes buffer) {
    buffers_.push_back(buffer);
    return static_cast<uint32_t>(buffers_.size());
  }

  std::span<const MutableBytes> buffers() const { return buffers_; }

 private:
  std::vector<MutableBytes> buffers_;
};

struct [[nodiscard]] ControlResult {
  int32_t value = 0;           // what the driver returned; 0 also when it could not be reached
  uint32_t returned = 0;       // the size that it says it has put out
  Error error = Error::kNone;  // its last error, which also becomes the calling thread's

  explicit operator bool() const { return value != 0; }
  void Ignore() const {}
};

// An open device. Any number of threads may use it at once, and one may close it while requests of the others are under
// way. A request may block for as long as the driver likes.
// Cancelling the calling thread cancels the driver's waits; a request that then fails without a reason gives
// kCancelled.
class Device {
 public:
  // kDeviceNotFound: no driver has that name. Otherwise the last error of a driver that refuses.
  static Result<Device> Open(std::u16string_view name, Access access = Access::kReadWrite, Share share = Share::kNone);

  Device(Device&& other) noexcept : handle_(other.handle_.exchange(0)) {}
  Device& operator=(Device other) noexcept {
    handle_ = other.handle_.exchange(handle_);
    return *this;
  }
  ~Device();

  // Both buffers go to the driver whole, and `output` comes back whole. An empty one reaches it as a null pointer.
  ControlResult Control(uint32_t code, Bytes input = {}, MutableBytes output = {}, const Loans& loans = {}) const;
  // The same for a driver that answers in its input buffer: that comes back too.
  ControlResult Exchange(uint32_t code, MutableBytes input, MutableBytes output = {}, const Loans& loans = {}) const;

  // The number of bytes moved, or the driver's last error.
  Result<size_t> Read(MutableBytes buffer) const;
  Result<size_t> Write(Bytes bytes) const;

  // For a caller who must know the driver's answer; the destructor closes too. The handle is gone either way.
  Status Close();

 private:
  explicit Device(uint32_t handle) : handle_(handle) {}

  std::atomic<uint32_t> handle_;
};

// Opens the device, makes one request and closes it, all in one trip to the device manager. When the device cannot be
// opened the value is 0 and the error that of Device::Open.
ControlResult ControlDevice(std::u16string_view name, uint32_t code, Bytes input = {}, MutableBytes output = {},
                            const Loans& loans = {});

}  // namespace os
