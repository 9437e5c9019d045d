#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/kernel/handle.h"

namespace os {

// A bounded queue of byte messages between processes. It is signalled while it holds a message.
class MessageQueue {
 public:
  static constexpr uint32_t kLargestMessage = 16 * 1024;

  struct Limits {
    uint32_t messages;  // 0: any number
    uint32_t message_size;
  };

  // Opens the queue of that name if there is one, which keeps its limits. An empty name makes a queue of its own.
  static Result<MessageQueue> Create(std::u16string_view name, Limits limits);

  // Opens the queue whose token() another process has passed on. kInvalidHandle: it has been closed.
  static Result<MessageQueue> FromToken(uint32_t token);
  uint32_t token() const { return handle_.number(); }

  // Never waits. kBusy: the queue is full. kInsufficientBuffer: the message is too long. kBrokenPipe: this handle came
  // from a token and nobody else has the queue open any more.
  Status Write(Bytes message) const;

  // The oldest message. kTimeout, kCancelled: none came.
  Result<Buffer> Read(Deadline deadline = kForever) const;

  operator Waitable() const { return handle_.waitable(); }

 private:
  explicit MessageQueue(Handle handle) : handle_(std::move(handle)) {}

  Handle handle_;
};

}  // namespace os
