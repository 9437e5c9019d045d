// Handles, and the objects that exist only in the kernel: mutexes, mappings and message queues.
#include <sys/mman.h>
#include <sys/stat.h>

#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/message_queue.h"
#include "platform/kernel/mutex.h"

namespace os {

using kernel::Ask;
using kernel::Call;

Handle::~Handle() {
  // The number is forgotten before the kernel closes it. In the other order, a number handed out
  // again at once could lose its new note.
  if (number_ == 0) return;
  kernel::ForgetHandle(number_);
  Ask({Call::kClose, number_});
}

Result<Mutex> Mutex::Create(std::u16string_view name, bool take) {
  const auto answer = Ask({.call = Call::kCreateMutex, .a = take}, TextBytes(name));
  if (!answer) return answer.error;
  kernel::NoteNewHandle(answer.a, kernel::ObjectKind::kMutex, name);
  return Mutex(Handle(answer.a), answer.b != 0);
}

Result<Mutex> Mutex::Open(std::u16string_view name) {
  const auto answer = Ask({Call::kOpenMutex}, TextBytes(name));
  if (!answer) return answer.error;
  kernel::NoteNewHandle(answer.a, kernel::ObjectKind::kMutex, name);
  return Mutex(Handle(answer.a), true);
}

Status Mutex::Release() const {
  kernel::NoteSignalling(handle_.number());
  return Ask({Call::kReleaseMutex, handle_.number()}).error;
}

Result<Mapping> Mapping::Create(std::u16string_view name, uint32_t size) {
  // Open passes 0 to Map for want of a size, so a Create with 0 could not be told from an Open.
  if (size == 0) return Error::kInvalidParameter;
  return Map(name, size);
}

Result<Mapping> Mapping::Open(std::u16string_view name) { return Map(name, 0); }

// Gets a handle and a file descriptor from the kernel and maps the whole file. Once handle_ is
// set, an early return closes the handle as the local mapping is destroyed. The mapped memory
// outlives the descriptor, which is closed with the answer.
Result<Mapping> Mapping::Map(std::u16string_view name, uint32_t size) {
  const auto answer = Ask({.call = Call::kCreateMapping, .a = size}, TextBytes(name));
  if (!answer) return answer.error;
  Mapping mapping;
  mapping.handle_ = Handle(answer.a);
  mapping.already_existed_ = answer.b != 0;

  struct stat file {};
  if (answer.descriptors.empty() || fstat(answer.descriptors[0].get(), &file) != 0) return Error::kTooManyOpenFiles;
  // The file's own size counts, since the argument is 0 for Open and need not match a mapping that
  // already existed.
  const auto real_size = static_cast<size_t>(file.st_size);
  void* memory = mmap(nullptr, real_size, PROT_READ | PROT_WRITE, MAP_SHARED, answer.descriptors[0].get(), 0);
  if (memory == MAP_FAILED) return Error::kNotEnoughMemory;
  // munmap needs the length as well as the address, so the deleter carries it.
  mapping.memory_ = {static_cast<uint8_t*>(memory), Unmap{real_size}};
  return mapping;
}

void Mapping::Unmap::operator()(uint8_t* memory) const { munmap(memory, size); }

Result<MessageQueue> MessageQueue::Create(std::u16string_view name, Limits limits) {
  if (limits.message_size == 0 || limits.message_size > kLargestMessage) return Error::kInvalidParameter;
  const auto answer =
      Ask({.call = Call::kCreateQueue, .a = limits.messages, .b = limits.message_size}, TextBytes(name));
  if (!answer) return answer.error;
  kernel::NoteNewHandle(answer.a, kernel::ObjectKind::kQueue, name);
  return MessageQueue(Handle(answer.a));
}

Result<MessageQueue> MessageQueue::FromToken(uint32_t token) {
  const auto answer = Ask({.call = Call::kOpenQueue, .a = token});
  if (!answer) return answer.error;
  // The token is the number of an existing handle to the queue, so what is signalled through
  // either one orders the readers of both.
  kernel::NoteHandleOfSameObject(answer.a, token);
  return MessageQueue(Handle(answer.a));
}

Status MessageQueue::Write(Bytes message) const {
  // Refused here, before a signalling is noted or a request made.
  if (message.size() > kLargestMessage) return Error::kInsufficientBuffer;
  kernel::NoteSignalling(handle_.number());
  return Ask({Call::kWriteQueue, handle_.number()}, message).error;
}

// Tries to read before it waits, so a message that is already there is returned even if the
// deadline has passed. kTimeout from the kernel means that there is nothing to read yet. After a
// successful wait it asks again, because another reader may have taken the message in between; it
// then waits once more against the same deadline.
Result<Buffer> MessageQueue::Read(Deadline deadline) const {
  for (;;) {
    auto answer = Ask({Call::kReadQueue, handle_.number()});
    if (answer) {
      kernel::NoteTaking(handle_.number());
      return std::move(answer.tail);
    }
    if (answer.error != Error::kTimeout) return answer.error;
    const WaitResult waited = Wait(*this, deadline);
    if (!waited) return waited.timed_out() ? Error::kTimeout : Error::kCancelled;
  }
}

}  // namespace os
