#pragma once

#include <functional>
#include <string_view>

namespace sim {

// Adds a device that only answers the power manager. It is on in D0 and off in every other state.
void AddPowerSwitch(std::u16string_view name, std::function<void(bool on)> switched);

}  // namespace sim
