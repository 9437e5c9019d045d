// Waiting for long work while the calling thread's windows stay alive.
#pragma once

#include <functional>

#include "platform/kernel/wait.h"
#include "updater/common/error.h"

namespace updater {

// Without a time limit.
void WaitDispatching(os::Waitable object);

// Runs the work on a thread of its own. After three minutes it cancels that thread, waits for its end and reports a
// time-out.
SwuError RunOnWorker(const std::function<SwuError()>& work);

}  // namespace updater
