// The user's speed settings as one DSV_CPU_ value.
#pragma once

#include <cstdint>
#include <optional>

namespace smu {

// Nothing when the settings mean no mode.
std::optional<uint32_t> ReadCpuMode();

// Tells DVF_WinCE too. False for an unknown mode, which changes nothing, and when a setting cannot be written.
bool WriteCpuMode(uint32_t mode);

}  // namespace smu
