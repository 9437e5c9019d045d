#pragma once

#include <optional>

#include "bluetooth/pairkit/ports.h"
#include "bttypes.h"

namespace pairkit {

// Nothing while no device is selected. The address is empty for a virtual port, whose binding the kit keeps.
using Selection = std::optional<RxSocketAddress>;

// The device behind each port.
class BtSelectedPorts {
 public:
  int32_t Select(const _btdeviceinfo* record, const char16_t* port);
  // Selects every port's default device, without asking any of them.
  bool Restore();

  const Selection& operator[](Port::Id port) const { return selected_[port]; }

 private:
  int32_t BindVirtualPort(const Port& port, const _btdeviceinfo& device);
  // `channel` has no meaning for PAN.
  bool SelectAddress(const Port& port, const _btdeviceinfo& device, uint32_t channel);

  std::array<Selection, kPorts.size()> selected_;
};

}  // namespace pairkit
