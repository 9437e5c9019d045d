// The calls that a member's thread makes on objects.
#include "platform/base/text.h"
#include "platform/kernel/server/kernel.h"

namespace kernel {

using os::Error;

// Runs `action` on the caller's object, and lets go of those whom the change has freed.
template <typename Kind, typename Action>
Kernel::Response Kernel::With(const Incoming& request, Action action) {
  // The handle must belong to the calling process. This pointer also keeps the object alive when
  // the action closes its last handle.
  const auto object = objects_.Find<Kind>(request.handle, request.process());
  if (!object) return Failed(Error::kInvalidHandle);
  Response response = Done();
  if constexpr (std::is_void_v<decltype(action(*object))>) {
    action(*object);
  } else {
    response = action(*object);
  }
  // Freed waiters are answered here, before the caller gets its own reply.
  objects_.ReleaseWaiters();
  return response;
}

// `make` is asked only when the name is free, and gives null to leave it so.
template <typename Kind, typename Make>
Kernel::Response Kernel::OpenOrCreate(const Incoming& request, Make make) {
  // An empty name is never found and never stored, so an unnamed object is made anew each time.
  // The reply carries the handle and whether the object existed; an existing one keeps its own
  // settings, whatever the request asked for.
  const std::u16string name = os::WideFromBytes(request.tail);
  std::shared_ptr<Kind> object = objects_.FindNamed<Kind>(name);
  const bool existed = object != nullptr;
  if (!existed) object = make();
  if (!object) return Failed(Error::kFileNotFound);
  objects_.Name(object, name);
  return Done(objects_.AddHandle(object, request.process()), existed);
}

Kernel::Outcome Kernel::DispatchThreadCall(const Incoming& request) {
  const ThreadId thread = request.from.id;
  if (!request.from.thread_slot) throw Malformed();
  // A waiting thread is owed one reply already, so cancelling is the only call it may make.
  if (request.call != Call::kCancelWait && objects_.IsWaiting(thread)) throw Malformed();

  switch (request.call) {
    case Call::kExemptThread: time_.ExemptThread(*request.from.thread_slot); return Done();
    case Call::kReportReady: ServiceReady(request.from.process); return Done();
    case Call::kExpel: Expel(request.a, os::AsText(request.tail)); return Done();
    case Call::kClose: return With<Object>(request, [&](Object&) { objects_.Close(request.handle); });
    case Call::kWait: BeginWait(request); return std::nullopt;
    // No reply of its own: if the wait is still pending, CancelWait answers it as timed out, and
    // if it has just ended, its answer has already gone out.
    case Call::kCancelWait: objects_.CancelWait(thread); return std::nullopt;

    case Call::kCreateEvent:
      return OpenOrCreate<EventObject>(request, [&] { return std::make_shared<EventObject>(request.a, request.b); });
    case Call::kOpenEvent: return OpenOrCreate<EventObject>(request, [] { return nullptr; });
    case Call::kSetEvent: return With<EventObject>(request, [](auto& event) { event.set = true; });
    case Call::kResetEvent: return With<EventObject>(request, [](auto& event) { event.set = false; });
    case Call::kPulseEvent:
      return With<EventObject>(request, [&](auto& event) {
        // Waiters are released while the event is set. A manual event frees every thread waiting
        // for it, an automatic one only the oldest that can take it; with nobody waiting the pulse
        // is lost.
        event.set = true;
        objects_.ReleaseWaiters();
        event.set = false;
      });
    case Call::kGetEventData: return With<EventObject>(request, [](auto& event) { return Done(event.data); });
    case Call::kSetEventData: return With<EventObject>(request, [&](auto& event) { event.data = request.a; });

    case Call::kCreateMutex:
      return OpenOrCreate<MutexObject>(request, [&] {
        auto mutex = std::make_shared<MutexObject>();
        // Only a new mutex is taken. If the name existed, this is not run, and the caller must
        // wait for the mutex like anyone else.
        if (request.a != 0) mutex->Take(thread);
        return mutex;
      });
    case Call::kOpenMutex: return OpenOrCreate<MutexObject>(request, [] { return nullptr; });
    case Call::kReleaseMutex:
      return With<MutexObject>(request, [&](auto& mutex) { return Response{{mutex.Release(thread).error()}}; });

    case Call::kCreateMapping: return CreateMapping(request);

    case Call::kCreateQueue:
      return OpenOrCreate<QueueObject>(request, [&] { return std::make_shared<QueueObject>(request.a, request.b); });
    case Call::kOpenQueue: {
      // No owner is given, so a handle of any process will do. The new handle is borrowed, and so
      // does not keep the queue open for writing.
      const auto queue = objects_.Find<QueueObject>(request.a, std::nullopt);
      return queue ? Done(objects_.AddHandle(queue, request.process(), true)) : Failed(Error::kInvalidHandle);
    }
    case Call::kWriteQueue:
      return With<QueueObject>(request, [&](auto& queue) { return WriteQueue(queue, request.tail); });
    case Call::kReadQueue:
      return With<QueueObject>(request, [](auto& queue) {
        // The end of a wait reserves no message, so another reader may have emptied the queue
        // first.
        if (queue.messages.empty()) return Failed(Error::kTimeout);
        Response response{{}, std::move(queue.messages.front())};
        queue.messages.pop_front();
        return response;
      });

    case Call::kStartProcess: {
      const auto process = StartRequestedProgram(request);
      return process ? Done(objects_.AddHandle(*process, request.process()), (*process)->id) : Failed(process.error());
    }
    case Call::kOpenProcess: {
      const ProcessPointer process = FindProcess(request.a);
      return process ? Done(objects_.AddHandle(process, request.process())) : Failed(Error::kInvalidParameter);
    }
    case Call::kGetExitCode:
      return With<ProcessObject>(request, [](auto& process) { return Done(process.ExitCode()); });
    case Call::kTerminate:
      return With<ProcessObject>(request, [&](auto& process) {
        if (process.is_service) return Failed(Error::kAccessDenied);
        process.Kill(request.a);
        return Done();
      });
    case Call::kSetOwnExitCode:
      // The first exit code set is kept; later calls change nothing.
      request.from.process->exit_code = request.from.process->exit_code.value_or(request.a);
      return Done();
    case Call::kListProcesses: return ListProcesses();

    default: throw Malformed();
  }
}

void Kernel::BeginWait(const Incoming& request) {
  std::vector<uint32_t> handles;
  for (os::ByteReader reader(request.tail); reader.remaining() > 0;) {
    handles.push_back(reader.U32());
    // One bad handle fails the whole request before any wait is registered.
    if (!objects_.Find<Object>(handles.back(), request.process())) {
      return Respond(request.from, Failed(Error::kInvalidHandle));
    }
  }
  objects_.BeginWait(request.from.id, std::move(handles));
  // A nonzero a asks for a mere look. If BeginWait has ended the wait, there is nothing left to
  // cancel; otherwise it ends as timed out. Either way one reply goes out.
  if (request.a != 0) objects_.CancelWait(request.from.id);
}

Kernel::Response Kernel::CreateMapping(const Incoming& request) {
  Response response = OpenOrCreate<MappingObject>(request, [&]() -> std::shared_ptr<MappingObject> {
    // Size 0 means open only: an unknown name then fails as not found. With a size, failure can
    // only come from making the memory, hence the other error below.
    if (request.a == 0) return nullptr;
    auto mapping = std::make_shared<MappingObject>();
    mapping->memory = MakeSharedMemory("mapping", request.a);
    return mapping->memory ? mapping : nullptr;
  });
  if (response.error != Error::kNone) return request.a == 0 ? response : Failed(Error::kNotEnoughMemory);
  // The reply's a is the new handle. The descriptor is only lent to the reply; the mapping goes on
  // owning it.
  response.descriptors = {objects_.Find<MappingObject>(response.a, request.process())->memory.get()};
  return response;
}

Kernel::Response Kernel::WriteQueue(QueueObject& queue, os::Bytes message) const {
  // Only handles that are not borrowed count, so writers alone cannot keep a queue in use.
  if (!objects_.HasUsers(queue)) return Failed(Error::kBrokenPipe);
  if (message.size() > queue.message_size) return Failed(Error::kInsufficientBuffer);
  // A limit of 0 means no limit. With a limit of 2, the third unread message is refused as busy,
  // and the writer is not made to wait.
  if (queue.most_messages != 0 && queue.messages.size() >= queue.most_messages) return Failed(Error::kBusy);
  queue.messages.emplace_back(message.begin(), message.end());
  return Done();
}

Kernel::Response Kernel::ListProcesses() const {
  os::ByteWriter entries;
  for (const auto& [id, process] : processes_) {
    // Each entry is an id followed by a file name, in rising order of id, and the reply's a gives
    // their number.
    entries.U32(id);
    posix::WriteText(entries, os::FileNameOf(process->path));
  }
  return {{.a = static_cast<uint32_t>(processes_.size())}, entries.Take()};
}

}  // namespace kernel
