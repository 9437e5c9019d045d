// Bringing the card's firmware to run. The card's interrupts must be masked.
#pragma once

#include "wlan/qm47bg/card.h"

namespace wlan {

enum class FirmwareState : uint8_t { kRunning, kLoaderWaiting, kNone, kUnrecognised };

FirmwareState CardFirmwareState(const CardIo& card);

// Downloads what a card in that state needs. False when the firmware does not run afterwards.
bool LoadFirmware(const CardIo& card, FirmwareState state);

inline constexpr size_t kFirstStageSize = 1992;
inline constexpr size_t kMainImageSize = 86'800;

// The first-stage image and, directly behind it, the main image.
os::Buffer FirmwareImages();

}  // namespace wlan
