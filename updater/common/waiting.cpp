#include "updater/common/waiting.h"

#include "platform/kernel/thread.h"
#include "platform/ui/loop.h"

namespace updater {
namespace {

// The limit is a count of waits, so the time that message handlers take is not held against the work.
constexpr auto kStep = 10ms;
constexpr int64_t kMostSteps = 180'000ms / kStep + 1;

// False when the object is still to come.
bool WaitOneStep(os::Waitable object) {
  const bool over = !os::Wait(object, kStep).timed_out();
  ui::DispatchPending();
  return over;
}

}  // namespace

void WaitDispatching(os::Waitable object) {
  while (!WaitOneStep(object)) {
  }
}

SwuError RunOnWorker(const std::function<SwuError()>& work) {
  SwuError outcome;
  const auto worker = os::Thread::Start("update worker", [&] { outcome = work(); });
  if (!worker) return SwuError::Of({}, worker.status());
  for (int64_t step = 0; step < kMostSteps; ++step) {
    if (WaitOneStep(*worker)) return outcome;
  }
  return SwuError::Of({}, u"タイムアウトが発生しました");
}

}  // namespace updater
