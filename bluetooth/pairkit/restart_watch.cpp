#include "bluetooth/pairkit/restart_watch.h"

#include "sharedregions.h"

namespace pairkit {
namespace {

constexpr uint32_t kMappedSize = 8192;
constexpr os::Register32 kReinitWord{BtReinitWord};
constexpr auto kSettlingTime = 3000ms;
constexpr auto kPollPeriod = 1000ms;
constexpr auto kLongestWait = 10'000ms;

}  // namespace

bool RestartWatch::Open(uint32_t timeout_ms) {
  auto page = os::Region::Map(SHARED_DRIVER_PAGE_UNCACHED, kMappedSize);
  if (!page) return false;
  page_ = *std::move(page);
  timeout_ms_ = timeout_ms;
  watching_ = false;
  timed_out_ = false;
  ClearWord();
  return true;
}

void RestartWatch::Close() {
  thread_ = {};
  page_ = {};
}

bool RestartWatch::restarting() const { return page_.mapped() && page_.Read(kReinitWord) == 1; }

void RestartWatch::ClearWord() const { page_.Write(kReinitWord, 0); }

bool RestartWatch::AwaitEnd() const {
  const os::Deadline limit(kLongestWait);
  while (restarting()) {
    if (!os::Sleep(kPollPeriod) || limit.passed()) return false;
  }
  return true;
}

void RestartWatch::RestartBegun() {
  if (watching_.exchange(true)) return;
  // Not on the new thread: the stack may be up again before that runs.
  stack_up_.Reset();
  if (auto thread = os::Thread::Start("PairKit restart", [this] { Watch(); })) {
    thread_ = *std::move(thread);
  } else {
    watching_ = false;
  }
}

void RestartWatch::StackUp() const {
  if (restarting()) stack_up_.Set();
}

void RestartWatch::Watch() {
  const bool up = stack_up_.Wait(os::Deadline::FromMilliseconds(timeout_ms_)) && os::Sleep(kSettlingTime);
  // First, so that whoever sees the outcome can rely on the next restart being watched.
  watching_ = false;
  if (up) {
    ClearWord();
  } else {
    timed_out_ = true;
  }
}

}  // namespace pairkit
