#pragma once

#include "updater/common/route.h"

namespace updater {

// Lets the user enter a route, with the default checks; nothing when the user cancels.
std::optional<SwuRoute> RunConnectDialog();

}  // namespace updater
