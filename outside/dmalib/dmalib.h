// DmaLib.dll: the board's DMA library.
#pragma once

#include <cstdint>

// Stops every channel and clears its interrupts. Returns 0, or the platform's error number.
extern "C" uint32_t XllpDmacInit();
