// PCMCIA.DLL, as a card's driver sees it.
//
// When a card comes to life, the service calls the "Entry" of the "Dll" of each subkey of "Drivers\PCMCIA\Detect" until
// one accepts it, and starts the "Miniport" of the subkey of "Drivers\PCMCIA" that this one has named.
#pragma once

#include <cstdint>

namespace os::pccard {

inline constexpr char16_t kLibrary[] = u"PCMCIA.DLL";

inline constexpr uint8_t kVersionTuple = 0x15;  // two version bytes, then manufacturer and product with their NULs
inline constexpr uint8_t kNetworkCard = 6;

// Returns `device_key`, with the subkey's name in it, or null.
using DetectEntry = char16_t*(uint32_t socket, uint8_t device_type, char16_t* device_key, uint32_t length);

struct Tuple {
  uint32_t socket;
  uint8_t code;
  uint32_t position;  // the service's own
};

}  // namespace os::pccard

// Both return 0, or the platform's error number.
extern "C" {
// Finds the card's first tuple with the code in `tuple`.
uint32_t CardGetFirstTuple(os::pccard::Tuple* tuple);
// Copies as much of that tuple's data as fits in `*size` bytes, and stores how much that was.
uint32_t CardGetTupleData(const os::pccard::Tuple* tuple, uint8_t* data, uint32_t* size);
}
