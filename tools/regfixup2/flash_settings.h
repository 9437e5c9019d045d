// The registry settings of the flash storage drivers, which depend on the chip that is fitted.
#pragma once

#include <cstdint>
#include <optional>

namespace tools {

enum class FlashSize : uint8_t { k64Megabytes = 64, k128Megabytes = 128 };

// Nothing when the processor's pins cannot be reached.
std::optional<FlashSize> ReadFlashSize();

// Takes out the earlier flash driver and sets up the present one. What cannot be written is passed over.
void CorrectFlashSettings(FlashSize size, uint32_t generation);

}  // namespace tools
