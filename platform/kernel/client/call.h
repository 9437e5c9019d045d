// Making a call to the kernel.
#pragma once

#include <vector>

#include "platform/kernel/protocol.h"
#include "platform/posix/channel.h"

namespace kernel {

// A kernel that cannot be reached gives kNotReady.
struct Answer : Reply {
  os::Buffer tail;
  std::vector<posix::Descriptor> descriptors;

  explicit operator bool() const { return error == os::Error::kNone; }
};

// For what the kernel answers at once: the thread counts as busy meanwhile, and cannot be cancelled.
Answer Ask(const posix::Channel& channel, Request request, os::Bytes tail = {}, std::span<const int> descriptors = {});
Answer TakeAnswer(const posix::Channel& channel);

// The same on the calling thread's own connection.
Answer Ask(Request request, os::Bytes tail = {});

// For what may take a while: the thread counts as waiting.
Answer AskPatiently(const posix::Channel& channel, Request request, os::Bytes tail = {});

}  // namespace kernel
