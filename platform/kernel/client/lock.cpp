/*
 * Implements a lock that its owner may enter repeatedly, and a condition that works with it.
 * contenders_ counts the holder as well as the waiting threads, so an uncontended Enter or Leave
 * touches no event. Each waiter on a condition brings an event of its own, which NotifyAll sets.
 */
#include "platform/kernel/lock.h"

#include "platform/kernel/client/thread_context.h"

namespace os {
namespace {

// Its address tells threads apart without their having a context.
thread_local char this_thread = 0;

}  // namespace

void CriticalSection::Enter() {
  if (owner_.load(std::memory_order_relaxed) != &this_thread) {
    // The first thread finds 0 and goes straight in. A second finds 1 and waits, until the
    // holder's Leave finds 2 and sets handed_over_.
    if (contenders_.fetch_add(1) != 0) kernel::WaitUncancellable(handed_over_);
    owner_.store(&this_thread, std::memory_order_relaxed);
  }
  ++depth_;
}

void CriticalSection::Leave() {
  assert(owner_ == &this_thread);
  if (--depth_ != 0) return;
  owner_.store(nullptr, std::memory_order_relaxed);
  if (contenders_.fetch_sub(1) != 1) handed_over_.Set();
}

// With the depth set to 1, a single Leave gives the section up however often it was entered; the
// old depth comes back in the destructor.
Unlock::Unlock(CriticalSection& section) : section_(section), depth_(std::exchange(section.depth_, 1)) {
  section_.Leave();
}

Unlock::~Unlock() {
  section_.Enter();
  section_.depth_ = depth_;
}

bool Condition::WaitForNotice(Deadline deadline) {
  const Event notice;
  waiters_.push_back(&notice);
  bool noticed = false;
  {
    const Unlock unlocked(section_);
    noticed = static_cast<bool>(notice.Wait(deadline));
  }
  // The section is held again by now, as leaving the block ran Unlock's destructor, so the list is
  // changed under the lock.
  std::erase(waiters_, &notice);
  return noticed;
}

void Condition::NotifyAll() {
  for (const Event* notice : waiters_) notice->Set();
}

}  // namespace os
