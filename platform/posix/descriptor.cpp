/*
 * Closes descriptors with their owners, and repeats read and write, which may stop short or be
 * interrupted by a signal, until all is done or an error ends the loop.
 */
#include "platform/posix/descriptor.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace posix {

Descriptor::~Descriptor() {
  if (number_ >= 0) close(number_);
}

bool WriteAll(int descriptor, os::Bytes bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    // After 3 of 10 bytes the remaining 7 are tried; an interrupted write leaves the view as it
    // was.
    if (written > 0) bytes = bytes.subspan(written);
  }
  return true;
}

std::optional<os::Buffer> ReadAll(int descriptor) {
  os::Buffer all;
  std::array<uint8_t, 16 * 1024> block;
  for (;;) {
    const ssize_t size = read(descriptor, block.data(), block.size());
    if (size < 0 && errno == EINTR) continue;
    if (size < 0) return std::nullopt;
    if (size == 0) return all;
    all.insert(all.end(), block.begin(), block.begin() + size);
  }
}

Descriptor WatchProcess(uint32_t id) { return Descriptor(static_cast<int>(syscall(SYS_pidfd_open, id, 0))); }

}  // namespace posix
