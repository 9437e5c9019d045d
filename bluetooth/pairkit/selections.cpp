#include "bluetooth/pairkit/selections.h"

#include "bluetooth/pairkit/discovery.h"
#include "bluetooth/pairkit/kit.h"
#include "bluetooth/pairkit/stored_devices.h"
#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "platform/base/text.h"

namespace pairkit {

int32_t BtSelectedPorts::Select(const _btdeviceinfo* record, const char16_t* port_name) {
  const Port* port = FindPort(port_name);
  if (!port) return BT_BAD_ARGUMENT;
  _btdeviceinfo device;
  if (const int32_t result = GivenOrDefault(record, port_name, device)) return result;
  if (port->is_virtual()) return BindVirtualPort(*port, device);

  uint32_t channel = 0;
  if (port->id != Port::kPan) {
    if (const int32_t result = FindChannel(device, *port, channel)) return result;
  }
  return SelectAddress(*port, device, channel) ? BT_OK : BT_FAILED;
}

bool BtSelectedPorts::Restore() {
  namespace store = bluetooth::store;
  for (const Port& port : kPorts) {
    _btdeviceinfo device;
    if (store::ReadDefault(port.name, device) != BT_OK) continue;
    if (port.is_virtual()) {
      selected_[port.id].emplace();
      continue;
    }
    uint32_t channel = 0;
    if (port.id != Port::kPan &&
        store::ReadNumber(store::kDefaultsKey, store::ChannelValue(port.name), channel) != BT_OK) {
      return false;
    }
    if (!SelectAddress(port, device, channel)) return false;
  }
  return true;
}

int32_t BtSelectedPorts::BindVirtualPort(const Port& port, const _btdeviceinfo& device) {
  RxVirtualPort record{
      .kind = port.kit_kind, .flags = port.kit_flags, .address = bluetooth::AddressBytes(device.address)};
  os::StoreText(record.service_name, port.service_name);
  uint32_t channel = 0;
  if (const int32_t result = rtFindRfcommChannel(&channel, port.service_class, &record.address)) return result;
  record.channel = static_cast<uint16_t>(channel);
  if (const int32_t result = RT_AddVirtualPort(&record); result != kRxOk && result != kRxPortExists) return result;
  selected_[port.id].emplace();
  return BT_OK;
}

bool BtSelectedPorts::SelectAddress(const Port& port, const _btdeviceinfo& device, uint32_t channel) {
  const bool pan = port.id == Port::kPan;
  RxSocketAddress address;
  if (rx_string_to_sockaddr_no_type(&address, device.address, pan ? kRxLookUpAddress : kRxPlainAddress) != kRxOk) {
    return false;
  }
  address.kind = pan ? kRxPanAddress : kRxRfcommAddress;
  address.target = pan ? uint16_t{port.service_class} : static_cast<uint8_t>(channel);
  selected_[port.id] = address;
  return true;
}

}  // namespace pairkit
