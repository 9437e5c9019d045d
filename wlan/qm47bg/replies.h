// What the firmware's replies and events do to the adapter.
#pragma once

#include "wlan/qm47bg/command_queue.h"

namespace wlan {

// Both complete the command's request, unless it passes on to another command.
void HandleReply(WlanAdapter& adapter, CmdNode& command, const Message& reply);
// The reply has a result other than 0, or is null after a time-out.
void HandleFailure(WlanAdapter& adapter, CmdNode& command, const Message* reply);

void HandleMacEvent(WlanAdapter& adapter, uint8_t code);

}  // namespace wlan
