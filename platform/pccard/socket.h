// The PC Card service's one socket, inside the device manager. Not for the terminal's software.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace os::pccard {

inline constexpr uint32_t kSocket = 0;
inline constexpr uint32_t kCardInterrupt = 60;

// The hardware reports these in turn, from one thread. The first returns when the card's driver has started or none
// will, the second when it is unloaded. `information` is the chain of tuples in the card's attribute memory.
void CardArrived(Bytes information);
void CardLeft();

// Where the first tuple with that code starts, and the data of the one that starts there.
std::optional<uint32_t> FindTuple(uint8_t code);
std::optional<Buffer> TupleData(uint32_t position);

}  // namespace os::pccard
