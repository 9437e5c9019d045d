#pragma once

#include <span>

#include "outside/eeprom/eeprom.h"

namespace hwbridge {

// Reads the first words of an area of the EEPROM. kBadAddress: no area starts there. kBadSize: no words, or more than
// the area has. After a failure `words` is as it was.
eeprom::ReadResult ReadEepromArea(uint32_t area, std::span<uint16_t> words);

}  // namespace hwbridge
