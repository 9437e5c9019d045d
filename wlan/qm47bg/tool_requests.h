// The chip's private OIDs, through which the maker's tools reach registers, EEPROM, channel and keys.
#pragma once

#include "wlan/qm47bg/command_queue.h"

namespace wlan {

// Both refuse an OID that is none of these as the handlers do.
Status QueryForTool(WlanAdapter& adapter, ndis::Request& request);
Status SetForTool(WlanAdapter& adapter, ndis::Request& request);

// Where a reply holds the answer to a query, and where that goes in the query's buffer.
struct Readout {
  size_t from;
  size_t size;
  size_t to;
  size_t written;  // the answer is filled up with zeros to here
};

// The buffer must hold `written` bytes. A reply that is too short fails the query.
CmdNode::ReplyReader ReadOut(Readout readout);

}  // namespace wlan
