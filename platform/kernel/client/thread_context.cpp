#include "platform/kernel/client/thread_context.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/posix/unit.h"

namespace kernel {
namespace {

// Not a thread_local object: the main thread's context must outlast those, for the sake of static destructors.
thread_local ThreadContext* current = nullptr;

// How long to sleep on the host's clock; nothing for as long as it takes.
std::optional<timespec> HostTimeout(const Membership* membership, os::Instant deadline) {
  if (deadline == os::Instant::max()) return std::nullopt;
  const auto clock = membership ? membership->page->clock.Read() : SharedClock::Reading{os::Now(), true};
  if (deadline <= clock.now) return timespec{};
  if (!clock.flowing) return std::nullopt;
  const os::Duration left = deadline - clock.now;
  return timespec{left / 1s, left % 1s / 1ns};
}

}  // namespace

std::shared_ptr<ThreadContext> ThreadContext::Create() {
  static std::atomic<uint32_t> outsider_threads = 0;
  auto context = std::make_shared<ThreadContext>();
  context->wake_up_ = posix::Descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!context->wake_up_) return nullptr;
  if (const Membership* membership = Membership::Current()) return context->Register(*membership) ? context : nullptr;
  context->id_ = ++outsider_threads;
  return context;
}

bool ThreadContext::Register(const Membership& membership) {
  auto channel = posix::Channel::Connect(posix::UnitFolder(), kService);
  watch_set_ = posix::Descriptor(epoll_create1(EPOLL_CLOEXEC));
  epoll_event readable{.events = EPOLLIN};
  if (!channel || epoll_ctl(watch_set_.get(), EPOLL_CTL_ADD, wake_up_.get(), &readable) != 0) return false;
  const Answer answer = Ask(*channel, {Call::kAddThread}, {}, std::array{wake_up_.get(), watch_set_.get()});
  if (!answer) return false;
  channel_ = *std::move(channel);
  membership_ = &membership;
  slot_ = &membership.page->slots[answer.a];
  id_ = answer.b;
  return true;
}

ThreadContext& ThreadContext::Current() {
  if (!current) Membership::Current();  // Joining gives the joining thread its context.
  if (!current) Renew();
  return *current;
}

void ThreadContext::Renew() {
  auto context = Create();
  if (!context) {
    std::fputs("platform: no room for another thread\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
  Adopt(std::move(context));
}

void ThreadContext::Adopt(std::shared_ptr<ThreadContext> context) {
  static const pthread_key_t key = [] {
    pthread_key_t created;
    pthread_key_create(&created, &End);
    return created;
  }();
  if (void* held = pthread_getspecific(key)) End(held);
  current = context.get();
  pthread_setspecific(key, new std::shared_ptr(std::move(context)));
}

// The thread's owner may keep the context for longer, but the kernel must hear of the end now.
void ThreadContext::End(void* held) {
  const std::unique_ptr<std::shared_ptr<ThreadContext>> context(static_cast<std::shared_ptr<ThreadContext>*>(held));
  NoteAtRest();
  (*context)->channel_ = {};
  (*context)->watch_set_ = {};
  current = nullptr;
}

void ThreadContext::Sleep(std::span<pollfd> descriptors, os::Instant deadline) {
  descriptors[0] = {wake_up_.get(), POLLIN};
  // The kernel wakes every thread when it starts to watch or changes the clock, so neither reading can go stale.
  const std::optional<timespec> timeout = HostTimeout(membership_, deadline);
  const bool only_looking = timeout && timeout->tv_sec == 0 && timeout->tv_nsec == 0;
  const bool watched = slot_ && !only_looking && membership_->page->watching;

  if (watched) BeginWatchedSleep(descriptors.subspan(1), deadline);
  ppoll(descriptors.data(), descriptors.size(), timeout ? &*timeout : nullptr, nullptr);
  if (watched) EndWatchedSleep(descriptors.subspan(1));
  NoteSleepEnded(membership_ ? membership_->page : nullptr, deadline);

  eventfd_t wake_ups;
  if (descriptors[0].revents != 0) eventfd_read(wake_up_.get(), &wake_ups);
}

void ThreadContext::BeginWatchedSleep(std::span<const pollfd> descriptors, os::Instant deadline) {
  for (const pollfd& descriptor : descriptors) {
    epoll_event event{};
    for (const pollfd& same : descriptors) {
      if (same.fd == descriptor.fd) event.events |= same.events == POLLIN ? EPOLLIN : EPOLLOUT;
    }
    epoll_ctl(watch_set_.get(), EPOLL_CTL_ADD, descriptor.fd, &event);
  }
  slot_->deadline = deadline;
  NoteAtRest();
  ++slot_->stirs;
  eventfd_write(membership_->doorbell.get(), 1);
}

// The thread shows itself busy before it takes whatever woke it, so the kernel always sees one or the other.
void ThreadContext::EndWatchedSleep(std::span<const pollfd> descriptors) {
  ++slot_->stirs;
  for (const pollfd& descriptor : descriptors) epoll_ctl(watch_set_.get(), EPOLL_CTL_DEL, descriptor.fd, nullptr);
}

void ThreadContext::Wake() const { eventfd_write(wake_up_.get(), 1); }

void ThreadContext::Cancel() {
  cancelled_ = true;
  Wake();
}

void ThreadContext::ExemptFromClock() {
  slot_ = nullptr;
  Ask(channel_, {Call::kExemptThread});
}

}  // namespace kernel
