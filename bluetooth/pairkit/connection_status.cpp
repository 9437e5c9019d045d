/*
 * Turns the kit's connection events into bits of one status word. A serial, dial-up, LAN or PAN
 * service sets its bit when it opens and clears it when it closes. The two OBEX bits go through an
 * owner field instead, so that a closing clears a bit only if it was the last one claimed.
 */
#include "bluetooth/pairkit/connection_status.h"

#include "bluetooth/pairkit/kit.h"

namespace pairkit {
namespace {

// The bit that simply follows a service's connection; 0 for the others.
uint32_t BitOf(uint32_t service) {
  switch (service) {
    case kRxSerialService: return BT_CONNECTED_SERIAL;
    case kRxSharedSerialService: return BT_CONNECTED_SHARED_SERIAL;
    case kRxDialUpService: return BT_CONNECTED_DIALUP;
    case kRxLanService: return BT_CONNECTED_LAN;
    case kRxPanService: return BT_CONNECTED_PAN;
    default: return 0;
  }
}

}  // namespace

void BtConnectionStatus::Reset() {
  word_ = 0;
  obex_owner_ = 0;
}

void BtConnectionStatus::Established(uint32_t service) {
  if (service == kRxObexClientService) ClaimObex(BT_CONNECTED_OBEX_CLIENT);
  Set(BitOf(service));
}

void BtConnectionStatus::Closed(uint32_t service) {
  switch (service) {
    case kRxObexClientService: return ReleaseObex(BT_CONNECTED_OBEX_CLIENT);
    case kRxObexServerService: return ReleaseObex(BT_CONNECTED_OBEX_SERVER);
    case kRxFaxService: return Clear(BT_CONNECTED_DIALUP);
    default: return Clear(BitOf(service));
  }
}

void BtConnectionStatus::ClaimObex(uint32_t bit) {
  Set(bit);
  obex_owner_ = bit;
}

void BtConnectionStatus::ReleaseObex(uint32_t bit) {
  // The exchange lets just one closing win. It needs a local copy because it overwrites `owner` on
  // a mismatch.
  if (uint32_t owner = bit; obex_owner_.compare_exchange_strong(owner, 0)) Clear(bit);
}

}  // namespace pairkit
