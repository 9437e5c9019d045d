/*
 * Keeps handles, names and pending waits, and decides when a wait ends. BeginWait tries at once
 * and queues only what cannot end yet; after a change to an object, ReleaseWaiters goes through
 * the queue again. Handles own their objects while names do not, and results leave through
 * wait_ended_.
 */
#include "platform/kernel/server/objects.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace kernel {

bool MutexObject::Take(ThreadId thread) {
  owner_ = thread;
  ++depth_;
  // Abandonment is reported once, to the next taker.
  return std::exchange(abandoned_, false);
}

void MutexObject::ThreadEnded(ThreadId thread) {
  if (depth_ == 0 || owner_ != thread) return;
  depth_ = 0;
  abandoned_ = true;
}

os::Status MutexObject::Release(ThreadId thread) {
  // The depth is checked too, because owner_ keeps its old value after the last release. A mutex
  // taken twice needs two releases.
  if (depth_ == 0 || owner_ != thread) return os::Error::kNotOwner;
  --depth_;
  return os::kOk;
}

posix::Descriptor MakeSharedMemory(const char* name, size_t size) {
  posix::Descriptor memory(memfd_create(name, MFD_CLOEXEC));
  // This also catches a failed memfd_create, whose -1 ftruncate refuses.
  if (ftruncate(memory.get(), static_cast<off_t>(size)) != 0) return {};
  return memory;
}

void ObjectTable::Name(const std::shared_ptr<Object>& object, const std::u16string& name) {
  const Object& of_its_kind = *object;
  if (!name.empty()) names_[{typeid(of_its_kind), name}] = object;
}

uint32_t ObjectTable::AddHandle(std::shared_ptr<Object> object, ProcessId owner, bool borrowed) {
  do {
    ++last_handle_;
  } while (last_handle_ == 0 || handles_.contains(last_handle_));
  handles_.emplace(last_handle_, HandleEntry{std::move(object), owner, borrowed});
  return last_handle_;
}

bool ObjectTable::HasUsers(const Object& object) const {
  return std::ranges::any_of(
      handles_, [&](const auto& entry) { return entry.second.object.get() == &object && !entry.second.borrowed; });
}

void ObjectTable::Close(uint32_t handle) {
  handles_.erase(handle);
  AfterClosing();
}

void ObjectTable::ProcessEnded(ProcessId process) {
  std::erase_if(handles_, [&](const auto& entry) { return entry.second.owner == process; });
  AfterClosing();
}

void ObjectTable::AfterClosing() {
  std::erase_if(names_, [](const auto& entry) { return entry.second.expired(); });
  ReleaseWaiters();
}

void ObjectTable::ThreadEnded(ThreadId thread) {
  // The dead thread's wait goes first, or it could be given the mutex it has just abandoned.
  waits_.remove_if([&](const PendingWait& wait) { return wait.thread == thread; });
  for (const auto& [handle, entry] : handles_) entry.object->ThreadEnded(thread);
  ReleaseWaiters();
}

void ObjectTable::BeginWait(ThreadId thread, std::vector<uint32_t> handles) {
  PendingWait wait{thread, std::move(handles)};
  if (!TryToEnd(wait)) waits_.push_back(std::move(wait));
}

void ObjectTable::CancelWait(ThreadId thread) {
  if (waits_.remove_if([&](const PendingWait& wait) { return wait.thread == thread; }) != 0) {
    wait_ended_({thread, os::Error::kTimeout});
  }
}

bool ObjectTable::IsWaiting(ThreadId thread) const {
  return std::ranges::count(waits_, thread, &PendingWait::thread) != 0;
}

void ObjectTable::ReleaseWaiters() {
  // wait_ended_ must not change waits_, since the entry is erased only after the call.
  for (auto wait = waits_.begin(); wait != waits_.end();) wait = TryToEnd(*wait) ? waits_.erase(wait) : std::next(wait);
}

bool ObjectTable::TryToEnd(const PendingWait& wait) {
  // The lowest signalled index wins: with the second of two handles signalled, the answer is 1. A
  // handle closed during the wait ends it with an error.
  for (uint32_t index = 0; index < wait.handles.size(); ++index) {
    const auto entry = handles_.find(wait.handles[index]);
    if (entry == handles_.end()) {
      wait_ended_({wait.thread, os::Error::kInvalidHandle});
      return true;
    }
    Object& object = *entry->second.object;
    if (object.IsSignalledFor(wait.thread)) {
      wait_ended_({wait.thread, os::Error::kNone, index, object.Take(wait.thread)});
      return true;
    }
  }
  return false;
}

}  // namespace kernel
