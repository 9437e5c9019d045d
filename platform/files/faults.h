// Making the n-th change to a unit's files, registry or databases go wrong, which is how "nothing is lost" gets tested.
// The count runs over all processes of the unit, and over resets. Not for the terminal's software.
#pragma once

#include <cstdint>

#include "platform/base/result.h"

namespace posix {

enum class Fault : uint32_t {
  kNone,
  kFail,      // that one change fails with kDiskFull and changes nothing
  kPowerCut,  // the unit loses power there; a write under way is torn
};

// Plans a fault for the `nth` change from now, counted from 1, in the selected unit. It strikes once. kNone drops the
// plan.
void PlanFault(Fault fault, uint32_t nth);

// Whether the planned fault has struck.
bool FaultStruck();

// Called by whatever is about to make a change: counts it and says what becomes of it. After kPowerCut the caller may
// do a part of the change and must then call CutPower (platform/posix/unit.h).
Fault CountChange();

// The same for a change that happens whole or not at all: fails it, or cuts the power, if that was planned.
os::Status BeginChange();

}  // namespace posix
