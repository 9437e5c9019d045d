/*
 * Repeats an action with a fault planned at its first change, then at its second, and so on, until
 * a round in which the fault finds nothing to strike. Each round prepares afresh, spoils the
 * action, checks the outcome and returns whether the fault struck, which decides if another
 * follows.
 */
#include "platform/testing/faults.h"

#include <fmt/core.h>

#include "platform/files/faults.h"

namespace test {
namespace {

using posix::Fault;

// Runs the action with a fault planned at its n-th change, and tells whether that struck.
bool Spoil(Fault fault, uint32_t nth, const std::function<void()>& action) {
  posix::PlanFault(fault, nth);
  action();
  const bool struck = posix::FaultStruck();
  // Cleared in either case, so that a fault still waiting cannot strike in the check.
  posix::PlanFault(Fault::kNone, 0);
  return struck;
}

void ForEachRound(const std::function<bool(uint32_t nth)>& round) {
  for (uint32_t nth = 1; !testing::Test::HasFailure(); ++nth) {
    SCOPED_TRACE(fmt::format("with the fault at change {}", nth));
    if (round(nth)) continue;
    // An action with three changes takes four rounds, so ending in the first means it made none.
    EXPECT_GT(nth, 1u) << "the action changes nothing";
    return;
  }
}

}  // namespace

void ForEachFailingChange(const std::function<void()>& prepare, const std::function<bool()>& action,
                          const std::function<void(bool succeeded)>& check) {
  ForEachRound([&](uint32_t nth) {
    prepare();
    bool succeeded = false;
    const bool struck = Spoil(Fault::kFail, nth, [&] { succeeded = action(); });
    check(succeeded);
    return struck;
  });
}

void ForEachPowerCut(const Unit& unit, const std::function<void()>& prepare, const std::function<void()>& action,
                     const std::function<void()>& check) {
  ForEachRound([&](uint32_t nth) {
    prepare();
    const bool struck = Spoil(Fault::kPowerCut, nth, [&] { unit.Start(action).RanToItsEnd(); });
    if (struck) {
      EXPECT_TRUE(Eventually([&] { return !unit.IsRunning(); }));
      unit.BootWithClockStopped();
    }
    check();
    return struck;
  });
}

}  // namespace test
