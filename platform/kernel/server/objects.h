// The kernel's objects, the handles to them and the waits for them. Nothing here touches a socket.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/base/result.h"
#include "platform/posix/descriptor.h"

namespace kernel {

using ProcessId = uint32_t;
using ThreadId = uint32_t;

struct Object {
  virtual ~Object() = default;

  virtual bool IsSignalledFor(ThreadId /*thread*/) const { return false; }
  // Called when it ends a thread's wait; true when the thread must be told that it was abandoned.
  virtual bool Take(ThreadId /*thread*/) { return false; }
  virtual void ThreadEnded(ThreadId /*thread*/) {}
};

struct EventObject : Object {
  EventObject(bool is_manual, bool is_set) : manual(is_manual), set(is_set) {}

  bool IsSignalledFor(ThreadId) const override { return set; }
  bool Take(ThreadId) override {
    set = manual;
    return false;
  }

  const bool manual;
  bool set;
  uint32_t data = 0;
};

class MutexObject : public Object {
 public:
  bool IsSignalledFor(ThreadId thread) const override { return depth_ == 0 || owner_ == thread; }
  bool Take(ThreadId thread) override;
  void ThreadEnded(ThreadId thread) override;
  os::Status Release(ThreadId thread);

 private:
  ThreadId owner_ = 0;
  uint32_t depth_ = 0;
  bool abandoned_ = false;
};

struct MappingObject : Object {
  posix::Descriptor memory;
};

struct QueueObject : Object {
  QueueObject(uint32_t count, uint32_t size) : most_messages(count), message_size(size) {}

  bool IsSignalledFor(ThreadId) const override { return !messages.empty(); }

  const uint32_t most_messages;
  const uint32_t message_size;
  std::deque<os::Buffer> messages;
};

// Memory that can be passed to another process; empty when the host has none.
posix::Descriptor MakeSharedMemory(const char* name, size_t size);

class ObjectTable {
 public:
  // How a wait ended: with the object at `index`, or with an error.
  struct WaitEnd {
    ThreadId thread;
    os::Error error;
    uint32_t index = 0;
    bool abandoned = false;
  };

  explicit ObjectTable(std::function<void(const WaitEnd&)> wait_ended) : wait_ended_(std::move(wait_ended)) {}

  // Each kind of object has names of its own. The empty name is nobody's.
  template <typename Kind>
  std::shared_ptr<Kind> FindNamed(const std::u16string& name) const {
    const auto found = names_.find({typeid(Kind), name});
    return found == names_.end() ? nullptr : std::static_pointer_cast<Kind>(found->second.lock());
  }
  void Name(const std::shared_ptr<Object>& object, const std::u16string& name);

  // A borrowed handle does not count as a user of its object.
  uint32_t AddHandle(std::shared_ptr<Object> object, ProcessId owner, bool borrowed = false);
  // Null unless the handle is of that kind and, where an owner is given, that process's.
  template <typename Kind>
  std::shared_ptr<Kind> Find(uint32_t handle, std::optional<ProcessId> owner) const {
    const auto found = handles_.find(handle);
    if (found == handles_.end() || (owner && found->second.owner != owner)) return nullptr;
    return std::dynamic_pointer_cast<Kind>(found->second.object);
  }
  bool HasUsers(const Object& object) const;
  void Close(uint32_t handle);

  // The handles must be those of the thread's process.
  void BeginWait(ThreadId thread, std::vector<uint32_t> handles);
  // Ends the thread's wait as timed out, if it has one.
  void CancelWait(ThreadId thread);
  bool IsWaiting(ThreadId thread) const;
  // Ends the waits that can be ended now, the oldest first. Due after any change to an object.
  void ReleaseWaiters();

  void ThreadEnded(ThreadId thread);
  void ProcessEnded(ProcessId process);

 private:
  struct HandleEntry {
    std::shared_ptr<Object> object;
    ProcessId owner;
    bool borrowed;
  };

  struct PendingWait {
    ThreadId thread;
    std::vector<uint32_t> handles;
  };

  bool TryToEnd(const PendingWait& wait);
  void AfterClosing();

  std::function<void(const WaitEnd&)> wait_ended_;
  std::map<std::pair<std::type_index, std::u16string>, std::weak_ptr<Object>> names_;
  std::map<uint32_t, HandleEntry> handles_;
  std::list<PendingWait> waits_;
  uint32_t last_handle_ = 0;
};

}  // namespace kernel
