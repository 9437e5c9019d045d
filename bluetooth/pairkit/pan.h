// The PAN connection. Its state is the kit's, seen through the connection status.
#pragma once

#include "bluetooth/pairkit/connection_status.h"
#include "bluetooth/pairkit/selections.h"

namespace pairkit {

int32_t GetPanStatus(int32_t* enabled);
int32_t SetPanStatus(int32_t enabled);
int32_t ConnectPan(const BtConnectionStatus& connections, const Selection& peer, uint32_t timeout_ms);
int32_t DisconnectPan(const BtConnectionStatus& connections);

}  // namespace pairkit
