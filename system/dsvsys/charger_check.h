#pragma once

#include <cstdint>

namespace dsv {

// Waits for the cradle and returns a DSV_CHARGER_ value. Checks share their flags, so callers run one at a time.
int32_t CheckCharger(uint32_t timeout_ms);

}  // namespace dsv
