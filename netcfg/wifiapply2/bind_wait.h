// The second half of the work, which has to wait for the adapter.
#pragma once

#include "netcfg/wifiapply2/record_builder.h"
#include "platform/kernel/thread.h"

namespace netcfg {

// Removes the credentials of the previous configuration, and what 802.1X remembers of the new network.
void ForgetCredentials(const WfaPreparedConfig& config);

// A thread that waits for the adapter's next bind, stores the credentials, makes the network the only preferred one and
// ends. No thread when the wait cannot be set up.
os::Thread StartBindWait(WfaPreparedConfig config);

}  // namespace netcfg
