#pragma once

#include "updater/swuupdate/environment.h"

namespace updater {

// Returns at once when the condition holds. Otherwise it warns, until the condition holds or the user goes on without
// it; false when the user stops.
bool RunWaitDialog(EnvironmentWait wait);

}  // namespace updater
