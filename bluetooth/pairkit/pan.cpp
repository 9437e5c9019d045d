#include "bluetooth/pairkit/pan.h"

#include "bluetooth/pairkit/kit.h"
#include "platform/kernel/thread.h"

namespace pairkit {

int32_t GetPanStatus(int32_t* enabled) {
  if (!enabled) return BT_BAD_ARGUMENT;
  *enabled = rx_is_pan_enabled() == 1;
  return BT_OK;
}

int32_t SetPanStatus(int32_t enabled) {
  if (!IsSwitch(enabled)) return BT_BAD_ARGUMENT;
  const int32_t state = rx_is_pan_enabled();
  if (enabled) return state != 0 ? BT_OK : FromKit(rx_pan_enable());
  return state != 1 ? BT_OK : FromKit(rx_pan_disable());
}

int32_t ConnectPan(const BtConnectionStatus& connections, const Selection& peer, uint32_t timeout_ms) {
  if (connections.Has(BT_CONNECTED_PAN)) return BT_PAN_ALREADY_CONNECTED;
  if (!peer) return BT_NOT_SELECTED;
  const auto connector = os::Thread::Start("PairKit PAN", [&] { rx_pan_connect(&*peer); });
  if (!connector) return BT_FAILED;
  if (!connector->Join(os::Deadline::FromMilliseconds(timeout_ms))) {
    // The attempt ends first, so that no link can come up behind the disconnection.
    connector->Cancel();
    connector->Join();
    rx_pan_disconnect();
    return BT_TIMED_OUT;
  }
  return connections.Has(BT_CONNECTED_PAN) ? BT_OK : BT_PAN_CONNECT_FAILED;
}

int32_t DisconnectPan(const BtConnectionStatus& connections) {
  return connections.Has(BT_CONNECTED_PAN) ? FromKit(rx_pan_disconnect()) : BT_PAN_NOT_CONNECTED;
}

}  // namespace pairkit
