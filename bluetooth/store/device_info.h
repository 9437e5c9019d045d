// Address texts, and the device record as it is made from the kit's.
#pragma once

#include <string>
#include <string_view>

#include "bttypes.h"
#include "outside/rt_api/rt_types.h"

static_assert(sizeof(_btdeviceinfo) == 252 && sizeof(_btlocalinfo) == 224);

namespace bluetooth {

// Six pairs of hexadecimal digits, in either case, between colons.
bool IsAddress(std::u16string_view text);
bool HasAddress(const _btdeviceinfo* record);  // false for null

std::u16string AddressText(const RxAddress& address);
// The text must be an address.
RxAddress AddressBytes(std::u16string_view text);

// Address, name and classes; no profiles.
_btdeviceinfo Describe(const RxRemoteDevice& device);

}  // namespace bluetooth
