// The six ports that a device can be bound to.
#pragma once

#include <algorithm>
#include <string_view>

#include "outside/rt_api/rt_types.h"

namespace pairkit {

struct Port {
  enum Id : uint8_t { kSerial, kDialUp, kLan, kPan, kObex, kHeadset };

  Id id;
  std::u16string_view name;
  RxServiceClass service_class;
  // Only for the ports that are virtual serial ports of the kit.
  const char16_t* service_name = nullptr;
  uint32_t kit_kind = 0;
  uint32_t kit_flags = 0;

  constexpr bool is_virtual() const { return service_name != nullptr; }
};

inline constexpr std::array kPorts{
    Port{Port::kSerial, u"COM6", kRxSerialPortClass, u"Bluetooth Serial Port", 6, 0x21},
    Port{Port::kDialUp, u"BTP1", kRxDialUpClass, u"BluetoothDUN", 1, 0x81},
    Port{Port::kLan, u"BTP2", kRxLanAccessClass, u"BluetoothLAN", 2, 0x101},
    Port{Port::kPan, u"PAN1", kRxAccessPointClass},
    Port{Port::kObex, u"OBEX", kRxObjectPushClass},
    Port{Port::kHeadset, u"HSAG", kRxHeadsetClass},
};

// Null for any other text.
inline const Port* FindPort(const char16_t* name) {
  const auto found = name ? std::ranges::find(kPorts, name, &Port::name) : kPorts.end();
  return found == kPorts.end() ? nullptr : &*found;
}

}  // namespace pairkit
