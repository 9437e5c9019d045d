// The host's file descriptors. platform/posix/ is for the platform, the simulation and the host's tools; the terminal's
// software never includes it.
#pragma once

#include <optional>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/kernel/wait.h"

namespace posix {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  int get() const { return number_; }
  explicit operator bool() const { return number_ >= 0; }

 private:
  int number_ = -1;
};

// For os::WaitAny. A thread of a unit must block nowhere else: only there does the clock see that it is waiting. An
// error or a hang-up counts as ready.
inline os::Waitable Readable(int descriptor) {
  return {os::Waitable::Kind::kReadable, static_cast<uint32_t>(descriptor)};
}
inline os::Waitable Writable(int descriptor) {
  return {os::Waitable::Kind::kWritable, static_cast<uint32_t>(descriptor)};
}

// Writes everything to a blocking descriptor; false with errno set otherwise.
bool WriteAll(int descriptor, os::Bytes bytes);

// Reads a blocking descriptor to its end; nothing, with errno set, after an error, even when some bytes came first.
std::optional<os::Buffer> ReadAll(int descriptor);

// Becomes readable when that host process has ended. Empty if there is none.
Descriptor WatchProcess(uint32_t id);

}  // namespace posix
