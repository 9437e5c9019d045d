// Tests of "nothing is lost": one action, spoilt at each of its changes to files or registry in turn.
#pragma once

#include <functional>

#include "platform/testing/unit.h"

namespace test {

// For n = 1, 2, ...: calls `prepare`, then `action` with its n-th change failing, then `check` with what it returned.
// The last round is the one in which no change was left to fail. All three run in the calling process.
void ForEachFailingChange(const std::function<void()>& prepare, const std::function<bool()>& action,
                          const std::function<void(bool succeeded)>& check);

// For n = 1, 2, ...: calls `prepare`, runs `action` as a process of the running unit with the power cut at the n-th
// change, boots again with the clock stopped and calls `check`. The last round is the one that ran to its end.
void ForEachPowerCut(const Unit& unit, const std::function<void()>& prepare, const std::function<void()>& action,
                     const std::function<void()>& check);

}  // namespace test
