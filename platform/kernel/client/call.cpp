#include "platform/kernel/client/call.h"

#include <poll.h>
#include <unistd.h>

#include "platform/kernel/client/ordering.h"
#include "platform/kernel/client/thread_context.h"

namespace kernel {
namespace {

Answer Failure(os::Error error) { return {{error == os::Error::kBrokenPipe ? os::Error::kNotReady : error}}; }

Answer Decode(os::Result<posix::Channel::Message> message) {
  if (!message) return Failure(message.error());
  os::ByteReader reader(message->bytes);
  const auto reply = reader.Read<Reply>();
  const os::Bytes tail = reader.TakeRest();
  return {reply, {tail.begin(), tail.end()}, std::move(message->descriptors)};
}

}  // namespace

Answer TakeAnswer(const posix::Channel& channel) {
  pollfd readable{channel.descriptor(), POLLIN};
  TEMP_FAILURE_RETRY(poll(&readable, 1, -1));
  return Decode(channel.TryReceive());
}

Answer Ask(const posix::Channel& channel, Request request, os::Bytes tail, std::span<const int> descriptors) {
  const os::Status sent = channel.Send({os::BytesOf(request), tail}, descriptors);
  return sent ? TakeAnswer(channel) : Failure(sent.error());
}

Answer Ask(Request request, os::Bytes tail) { return Ask(ThreadContext::Current().channel(), request, tail); }

Answer AskPatiently(const posix::Channel& channel, Request request, os::Bytes tail) {
  NoteAtRest();
  const os::Status sent = channel.Send({os::BytesOf(request), tail});
  // A kernel that has just stopped may have left its reason.
  return sent ? Decode(channel.Receive()) : Decode(channel.TryReceive());
}

}  // namespace kernel
