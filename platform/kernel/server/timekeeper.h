// The unit's clock, and the watch over its threads that tells when the clock may jump.
#pragma once

#include <map>
#include <optional>

#include "platform/kernel/protocol.h"
#include "platform/kernel/server/objects.h"

namespace kernel {

class Timekeeper {
 public:
  struct Survey {
    os::Instant now;
    bool quiet;                 // every thread is asleep, and nothing is about to wake one
    os::Instant next_deadline;  // of those that sleep
    ProcessId busy_process = 0;
  };

  explicit Timekeeper(bool flowing);

  int page_descriptor() const { return memory_.get(); }
  // Readable when a thread has gone to sleep since the last survey.
  int doorbell() const { return doorbell_.get(); }

  SharedClock::Reading clock() const { return page_->clock.Read(); }
  uint32_t boot_count() const { return page_->boot_count; }
  os::Duration uptime() const { return clock().now - page_->booted.load(); }

  void CountBoot();
  void SetFlow(bool flowing);
  // Only while the unit is quiet.
  void JumpTo(os::Instant instant);

  // The thread counts as busy until it says otherwise. Returns its slot; nothing when all are taken.
  std::optional<uint32_t> AddThread(ProcessId process, posix::Descriptor wake_up, posix::Descriptor watch_set);
  void ExemptThread(uint32_t slot) { threads_.at(slot).exempt = true; }
  void RemoveThread(uint32_t slot) { threads_.erase(slot); }

  // Surveys need the threads to report their sleeps, which costs them a little; so they do it only while watched.
  void SetWatching(bool watching);
  // Wakes the threads whose deadline has come. `own_work` is readable when the kernel itself has something to do.
  Survey TakeSurvey(int own_work);
  void SilenceDoorbell() const;

 private:
  struct Thread {
    ProcessId process;
    posix::Descriptor wake_up;
    posix::Descriptor watch_set;
    bool exempt = false;
    uint32_t surveyed_stirs = 0;
  };

  bool WakeUpUnderWay(int own_work) const;
  void WakeAll() const;

  posix::Descriptor memory_;
  posix::Descriptor doorbell_;
  SharedPage* page_;
  std::map<uint32_t, Thread> threads_;
  bool jumped_ = false;
};

}  // namespace kernel
