/*
 * One lock guards both flags, and each change to them wakes the waiters, which then test their own
 * flag again.
 */
#include "camera/framesvc/gate.h"

#include "platform/kernel/thread.h"

namespace camera {
namespace {

constexpr auto kPatience = 10s;

}  // namespace

bool Gate::EnterForRequest() {
  const os::Lock lock(section_);
  // A pending resume is waited out first, so a request can spend nearly twenty seconds here and
  // still pass.
  for (bool* obstacle : {&resume_pending_, &busy_}) {
    if (changed_.Wait([&] { return !*obstacle; }, kPatience)) continue;
    // A cancelled wait proves nothing about the flag, which then stays.
    if (!os::ThreadCancelled()) *obstacle = false;
    changed_.NotifyAll();
    return false;
  }
  busy_ = true;
  return true;
}

void Gate::Enter() {
  const os::Lock lock(section_);
  changed_.Wait([&] { return !busy_; });
  busy_ = true;
}

void Gate::Leave() {
  const os::Lock lock(section_);
  busy_ = false;
  changed_.NotifyAll();
}

void Gate::SetResumePending(bool pending) {
  const os::Lock lock(section_);
  resume_pending_ = pending;
  changed_.NotifyAll();
}

bool Gate::resume_pending() {
  const os::Lock lock(section_);
  return resume_pending_;
}

}  // namespace camera
