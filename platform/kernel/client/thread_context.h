#pragma once

#include <poll.h>

#include <atomic>
#include <memory>
#include <span>

#include "platform/kernel/client/membership.h"
#include "platform/kernel/thread.h"

namespace kernel {

// A thread as the platform knows it: its connection to the kernel, and the one place where it goes to sleep.
class ThreadContext {
 public:
  // For a thread that is about to start. It counts as busy from here on, so the clock cannot jump ahead of its first
  // steps. Null when there is no room for it.
  static std::shared_ptr<ThreadContext> Create();

  // A thread that the platform did not start gets its context at its first call.
  static ThreadContext& Current();
  // Makes `context` the calling thread's, until that ends.
  static void Adopt(std::shared_ptr<ThreadContext> context);
  // After the process has joined a unit.
  static void Renew();

  // Sleeps until one of the descriptors is ready, Wake is called or the deadline comes; it may also return for no
  // reason. The first entry is the thread's own, and is filled in here.
  void Sleep(std::span<pollfd> descriptors, os::Instant deadline);

  // From any thread.
  void Wake() const;
  void Cancel();

  void ExemptFromClock();

  const posix::Channel& channel() const { return channel_; }
  uint32_t id() const { return id_; }
  bool cancelled() const { return cancelled_ && shields_ == 0; }

 private:
  friend class os::CancelShield;

  static void End(void* held);

  bool Register(const Membership& membership);
  void BeginWatchedSleep(std::span<const pollfd> descriptors, os::Instant deadline);
  void EndWatchedSleep(std::span<const pollfd> descriptors);

  posix::Descriptor wake_up_;
  posix::Descriptor watch_set_;
  posix::Channel channel_;
  const Membership* membership_ = nullptr;
  ThreadSlot* slot_ = nullptr;  // null when the clock does not wait for this thread
  uint32_t id_ = 0;
  std::atomic<bool> cancelled_ = false;
  uint32_t shields_ = 0;
};

// A wait that cancelling the thread does not end, for what must be finished in any case.
os::WaitResult WaitUncancellable(os::Waitable object, os::Deadline deadline = os::kForever);

}  // namespace kernel
