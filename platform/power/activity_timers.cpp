/*
 * Runs a thread for each registry subkey with a readable timeout, which swaps an active event for
 * an inactive one when no restart comes in time. The constructor starts the timers. From then on
 * they are driven through their named events, which other processes can set directly and
 * RestartAll sets for all of them.
 */
#include "platform/power/activity_timers.h"

#include "platform/registry/registry.h"

namespace power {
namespace {

constexpr auto kTimersKey = os::LocalMachine(u"System\\CurrentControlSet\\Control\\Power\\ActivityTimers");

}  // namespace

struct ActivityTimers::Timer {
  std::chrono::seconds timeout;
  os::Event restart;
  os::Event active;
  os::Event inactive;
  os::Thread thread;

  // Null when one of the names is that of another kind of object.
  static std::unique_ptr<Timer> Start(const std::u16string& name, std::chrono::seconds timeout) {
    auto restart = os::Event::Create(u"PowerManager/ActivityTimer/" + name, os::ResetMode::kAutomatic);
    auto active = os::Event::Create(u"PowerManager/" + name + u"_Active", os::ResetMode::kManual, true);
    auto inactive = os::Event::Create(u"PowerManager/" + name + u"_Inactive", os::ResetMode::kManual);
    if (!restart || !active || !inactive) return nullptr;
    auto timer = std::make_unique<Timer>(timeout, *std::move(restart), *std::move(active), *std::move(inactive));
    // The thread keeps a plain pointer to the Timer. It stays valid when the unique_ptr moves into
    // the vector, because the Timer itself does not move.
    timer->thread = os::Thread::Start("activity timer", [started = timer.get()] { started->Run(); }).value_or({});
    return timer;
  }

  // With a timeout of 30 s, restarts at 20 s and 49 s keep the timer active until 79 s. It then
  // waits without limit for the next restart.
  void Run() const {
    for (;;) {
      while (restart.Wait(timeout)) continue;
      active.Reset();
      inactive.Set();
      if (!restart.Wait()) return;
      inactive.Reset();
      active.Set();
    }
  }
};

ActivityTimers::ActivityTimers() {
  const auto timers = os::RegistryKey::Open(kTimersKey);
  if (!timers) return;
  for (const std::u16string& name : timers->SubkeyNames().value_or({})) {
    const auto key = timers->OpenSubkey(name);
    const auto seconds = key ? key->ReadDword(u"Timeout") : key.error();
    if (!seconds) continue;
    if (auto timer = Timer::Start(name, std::chrono::seconds(*seconds))) timers_.push_back(std::move(timer));
  }
}

ActivityTimers::~ActivityTimers() = default;

void ActivityTimers::RestartAll() const {
  for (const auto& timer : timers_) timer->restart.Set();
}

}  // namespace power
