// The USB connection target: the product id that the USB drivers read at boot.
#pragma once

#include <optional>

#include "platform/registry/registry.h"

namespace tools {

inline constexpr uint32_t kUsualUsbTarget = 0x3303;  // also when none is stored
inline constexpr uint32_t kOtherUsbTarget = 0x2003;

uint32_t StoredUsbTarget();
os::Status StoreUsbTarget(uint32_t target);

// Stores a target, or with none deletes the stored one, and resets the terminal whether or not that worked. Does
// nothing on a terminal that has no key for the USB drivers.
void SwitchUsbTarget(std::optional<uint32_t> target);

}  // namespace tools
