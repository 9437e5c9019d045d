#include "platform/kernel/server/timekeeper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>

#include <algorithm>
#include <new>

#include "platform/kernel/client/membership.h"

namespace kernel {
namespace {

bool IsAsleep(uint32_t stirs) { return stirs % 2 == 0; }

SharedPage* MapPage(int memory) {
  void* page = mmap(nullptr, sizeof(SharedPage), PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  if (page == MAP_FAILED) throw std::bad_alloc();
  return static_cast<SharedPage*>(page);
}

}  // namespace

Timekeeper::Timekeeper(bool flowing)
    : memory_(MakeSharedMemory("kernel page", sizeof(SharedPage))),
      doorbell_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      page_(MapPage(memory_.get())) {
  page_->clock.Set({os::Instant(), flowing});
  page_->wall_epoch = HostWallTime().steps + StoredWallClockSkew();
}

void Timekeeper::CountBoot() {
  page_->booted = std::chrono::floor<os::Milliseconds>(clock().now);
  ++page_->boot_count;
}

// The clock stops on a whole tick, so that a test meets an edge to the millisecond.
void Timekeeper::SetFlow(bool flowing) {
  page_->clock.Set({std::chrono::ceil<os::Milliseconds>(clock().now), flowing});
  WakeAll();
}

void Timekeeper::JumpTo(os::Instant instant) {
  const SharedClock::Reading reading = clock();
  if (instant <= reading.now) return;
  page_->clock.Set({instant, reading.flowing});
  jumped_ = true;
}

std::optional<uint32_t> Timekeeper::AddThread(ProcessId process, posix::Descriptor wake_up,
                                              posix::Descriptor watch_set) {
  uint32_t slot = 0;
  while (threads_.contains(slot)) ++slot;
  if (slot == kMostThreads) return std::nullopt;
  page_->slots[slot].stirs = 1;
  threads_.emplace(slot, Thread{process, std::move(wake_up), std::move(watch_set)});
  return slot;
}

void Timekeeper::SetWatching(bool watching) {
  if (page_->watching.exchange(watching) == watching) return;
  if (!watching) {
    // After a jump, those that sleep on the host's clock would sleep too long.
    if (std::exchange(jumped_, false) && clock().flowing) WakeAll();
    return;
  }
  for (const auto& [slot, thread] : threads_) {
    if (!thread.exempt && !IsAsleep(page_->slots[slot].stirs)) eventfd_write(thread.wake_up.get(), 1);
  }
}

// A sleeping thread is woken only through a descriptor, which stays ready until the thread has stirred. So if none has
// stirred between two looks, and none of their descriptors was ready in between, all were truly asleep at once.
Timekeeper::Survey Timekeeper::TakeSurvey(int own_work) {
  const os::Instant now = clock().now;
  Survey survey{.now = now, .quiet = true, .next_deadline = os::Instant::max()};
  for (auto& [slot, thread] : threads_) {
    if (thread.exempt) continue;
    thread.surveyed_stirs = page_->slots[slot].stirs;
    const bool asleep = IsAsleep(thread.surveyed_stirs);
    const os::Instant deadline = page_->slots[slot].deadline;
    if (asleep && deadline > now) {
      survey.next_deadline = std::min(survey.next_deadline, deadline);
      continue;
    }
    if (asleep) eventfd_write(thread.wake_up.get(), 1);
    survey.quiet = false;
    survey.busy_process = thread.process;
  }
  survey.quiet = survey.quiet && !WakeUpUnderWay(own_work) && std::ranges::all_of(threads_, [&](const auto& entry) {
                   return entry.second.exempt || page_->slots[entry.first].stirs == entry.second.surveyed_stirs;
                 });
  return survey;
}

bool Timekeeper::WakeUpUnderWay(int own_work) const {
  std::vector<pollfd> sets{{own_work, POLLIN}};
  for (const auto& [slot, thread] : threads_) {
    if (!thread.exempt) sets.push_back({thread.watch_set.get(), POLLIN});
  }
  return poll(sets.data(), sets.size(), 0) != 0;
}

void Timekeeper::SilenceDoorbell() const {
  eventfd_t rings;
  eventfd_read(doorbell_.get(), &rings);
}

void Timekeeper::WakeAll() const {
  for (const auto& [slot, thread] : threads_) eventfd_write(thread.wake_up.get(), 1);
}

}  // namespace kernel
