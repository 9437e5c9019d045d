/*
 * Waits for one of several objects of three sorts: kernel objects through a request on the
 * thread's channel, host descriptors through poll, and in-process signals through SignalWait. Run
 * first settles what is already ready outside the kernel, letting only objects of lower index go
 * before it. Otherwise it sends the kernel one wait and sleeps in ThreadContext until a source has
 * news, the deadline passes or the thread is cancelled. A signal that loses to another source is
 * given back, while a kernel grant is kept and wins.
 */
#include "platform/kernel/wait.h"

#include <algorithm>
#include <memory_resource>

#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/kernel/client/signal.h"
#include "platform/kernel/client/thread_context.h"

namespace os {
namespace {

using Kind = Waitable::Kind;
using Outcome = WaitResult::Outcome;

bool IsDescriptor(const Waitable& object) { return object.kind == Kind::kReadable || object.kind == Kind::kWritable; }

// The part of a wait that the kernel carries out.
class KernelWait {
 public:
  // Handles go out in the order of the objects, because the answer names one by its place among
  // them. Without a kernel object nothing is sent, and Finish then reports no result without
  // touching the channel.
  KernelWait(std::span<const Waitable> objects, const posix::Channel& channel, bool only_look)
      : objects_(objects), channel_(channel) {
    ByteWriter handles;
    for (const Waitable& object : objects) {
      if (object.kind == Kind::kKernelObject) handles.U32(object.id);
    }
    if (handles.size() == 0) return;
    const kernel::Request request{.call = kernel::Call::kWait, .a = only_look};
    pending_ = channel.Send({BytesOf(request), handles.bytes()}).ok();
    failed_ = !pending_;
  }

  bool pending() const { return pending_; }
  bool failed() const { return failed_; }

  // The kernel may have granted an object just as the wait was given up, so its answer always counts.
  std::optional<WaitResult> Finish(bool answer_is_due) const {
    if (failed_) return WaitResult{Outcome::kFailed};
    if (!pending_) return std::nullopt;
    // The cancel has no reply of its own but makes the kernel answer the wait now, if it has not
    // yet. One answer is therefore read below either way, and none is left for the thread's next
    // call to take as its own.
    if (!answer_is_due) channel_.Send({BytesOf(kernel::Request{kernel::Call::kCancelWait})}).Ignore();
    const kernel::Answer answer = kernel::TakeAnswer(channel_);
    if (answer.error == Error::kTimeout) return std::nullopt;
    if (!answer) return WaitResult{Outcome::kFailed};
    const size_t index = IndexOf(answer.a);
    kernel::NoteTaking(objects_[index].id);
    return WaitResult{answer.b != 0 ? Outcome::kAbandoned : Outcome::kSignalled, index};
  }

 private:
  // For a signal, a kernel object, a readable and a kernel object, nth_handle 1 drops to 0 at
  // index 1 and the loop stops at index 3. Other kinds leave the count alone, since the first test
  // short-circuits.
  size_t IndexOf(uint32_t nth_handle) const {
    size_t index = 0;
    while (objects_[index].kind != Kind::kKernelObject || nth_handle-- != 0) ++index;
    return index;
  }

  const std::span<const Waitable> objects_;
  const posix::Channel& channel_;
  bool pending_ = false;
  bool failed_ = false;
};

// The host descriptors of a wait: the thread's own, those among the objects, and last the kernel's connection.
class PollSet {
 public:
  explicit PollSet(std::span<const Waitable> objects) : objects_(objects) {
    // The two extra places are for the thread's own entry and the kernel's connection. At 8 bytes
    // a pollfd, the 128 bytes of space_ hold 16 entries, so up to 14 objects need no heap.
    entries_.reserve(objects.size() + 2);
    entries_.push_back({});
    for (const Waitable& object : objects) {
      if (IsDescriptor(object)) Add(static_cast<int>(object.id), object.kind == Kind::kReadable ? POLLIN : POLLOUT);
    }
  }

  void Add(int descriptor, int events) { entries_.push_back({descriptor, static_cast<int16_t>(events)}); }
  std::span<pollfd> entries() { return entries_; }
  bool has_objects() const { return entries_.size() > 1; }
  // Speaks for the kernel's connection only after Run has added it, which is why callers test
  // pending() first.
  bool last_ready() const { return entries_.back().revents != 0; }

  std::optional<WaitResult> FirstReady() const {
    auto entry = entries_.begin();
    for (size_t index = 0; index < objects_.size(); ++index) {
      if (!IsDescriptor(objects_[index])) continue;
      // The entries hold no place for other kinds, so this advances apart from index, stepping
      // over the thread's own entry first. Errors and hang-ups count as signalled too.
      const int events = (++entry)->revents;
      if (events != 0) return WaitResult{events & POLLNVAL ? Outcome::kFailed : Outcome::kSignalled, index};
    }
    return std::nullopt;
  }

 private:
  const std::span<const Waitable> objects_;
  std::array<std::byte, 128> space_;
  std::pmr::monotonic_buffer_resource memory_{space_.data(), space_.size()};
  std::pmr::vector<pollfd> entries_{&memory_};
};

class MixedWait {
 public:
  MixedWait(std::span<const Waitable> objects, bool cancellable)
      : objects_(objects), cancellable_(cancellable), signals_(objects, thread_), polls_(objects) {}

  WaitResult Run(Deadline deadline) {
    const bool only_look = deadline.instant() != Instant::max() && deadline.passed();
    const bool in_kernel = std::ranges::count(objects_, Kind::kKernelObject, &Waitable::kind) != 0;
    // A sleep would find a ready descriptor too, but too late to keep a lower-ranking object from being taken.
    if (polls_.has_objects() && (only_look || in_kernel || signals_.ended())) thread_.Sleep(polls_.entries(), {});

    if (only_look || signals_.ended() || polls_.FirstReady()) {
      const auto best = BestOutsideKernel();
      // With a ready signal at index 2, the kernel is asked only about objects 0 and 1. It merely
      // looks, so its answer is due without a cancel.
      const auto ranking_higher = best ? objects_.first(best->index) : objects_;
      return Conclude(KernelWait(ranking_higher, thread_.channel(), true).Finish(true), best);
    }

    const KernelWait kernel(objects_, thread_.channel(), false);
    if (kernel.pending()) polls_.Add(thread_.channel().descriptor(), POLLIN);
    const auto answered = [&] { return kernel.pending() && polls_.last_ready(); };
    while (!kernel.failed() && !answered() && !signals_.ended() && !polls_.FirstReady() && !Cancelled()) {
      thread_.Sleep(polls_.entries(), deadline.instant());
      // Sleep may return for no reason, so the time is checked here rather than inferred from its
      // return.
      if (deadline.instant() != Instant::max() && deadline.passed()) break;
    }
    const auto best = BestOutsideKernel();
    return Conclude(kernel.Finish(answered()), best);
  }

 private:
  bool Cancelled() const { return cancellable_ && thread_.cancelled(); }

  std::optional<WaitResult> BestOutsideKernel() {
    const auto signal = signals_.Finish();
    const auto descriptor = polls_.FirstReady();
    if (!descriptor || (signal && signal->index < descriptor->index)) return signal;
    // Finish has already taken the signal, which would be lost if the descriptor won without this.
    GiveBack(signal);
    return descriptor;
  }

  // What the kernel has granted cannot be given back, so it wins.
  WaitResult Conclude(std::optional<WaitResult> from_kernel, std::optional<WaitResult> other) const {
    if (!from_kernel) return other.value_or(WaitResult{Cancelled() ? Outcome::kCancelled : Outcome::kTimedOut});
    GiveBack(other);
    return *from_kernel;
  }

  void GiveBack(std::optional<WaitResult> taken) const {
    if (taken && *taken && objects_[taken->index].signal) objects_[taken->index].signal->GiveBack();
  }

  // Declared before signals_, whose initialiser uses it.
  kernel::ThreadContext& thread_ = kernel::ThreadContext::Current();
  const std::span<const Waitable> objects_;
  const bool cancellable_;
  SignalWait signals_;
  PollSet polls_;
};

}  // namespace

WaitResult WaitAny(std::span<const Waitable> objects, Deadline deadline) {
  if (ThreadCancelled()) return {Outcome::kCancelled};
  return MixedWait(objects, true).Run(deadline);
}

// With no objects, only the deadline or a cancel ends the wait.
bool Sleep(Deadline until) { return WaitAny(std::span<const Waitable>(), until).timed_out(); }

}  // namespace os

namespace kernel {

// Cancel still wakes the thread, but Run then finds Cancelled() false and sleeps again.
os::WaitResult WaitUncancellable(os::Waitable object, os::Deadline deadline) {
  return os::MixedWait(std::span(&object, 1), false).Run(deadline);
}

}  // namespace kernel
