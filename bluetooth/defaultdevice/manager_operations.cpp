// Ties the services and ports of the kit's manager to the device store.
#include <algorithm>

#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "bluetooth/store/kit_socket.h"
#include "defaultdevice.h"
#include "platform/base/text.h"

namespace {

constexpr int32_t kNone = -1;

using PortName = std::array<char16_t, kRxPortNameSize>;

// Returns the kit's result; `port` holds a name only when that is kRxOk.
int32_t NamePort(uint32_t service, uint32_t index, PortName& port) {
  return rx_spp_get_port_device_name(port.data(), rx_service_id_to_relegacy(service), index);
}

// The socket lives for this one request. If it did not open, its handle is the error code and is
// returned as the result.
int32_t Refresh(const RxAddress& address, RxRefresh how, RxRemoteDevice& device) {
  const bluetooth::KitSocket socket;
  return socket ? rx_refresh_remote_device_info(socket.handle(), &address, how, &device) : socket.handle();
}

// Works only for a device in the kit's cache; any other gives RX_DD_BAD_ARGUMENT. The services
// come from the cache, the rest from the refreshed device.
int32_t DescribeCachedDevice(const uint8_t* address_bytes, _btdeviceinfo& record) {
  RxAddress address;
  std::copy_n(address_bytes, address.size(), address.begin());
  RxCachedDevice cached;
  if (rx_get_cached_device(&address, &cached) != kRxOk) return RX_DD_BAD_ARGUMENT;
  RxRemoteDevice device;
  if (const int32_t result = Refresh(cached.address, kRxAskIfUnnamed, device)) return result;

  // This replaces the whole record, so the profiles have to be filled in afterwards.
  record = bluetooth::Describe(device);
  // Cut to what the record can hold, which also bounds the copy below.
  record.profile_count = std::min<int32_t>(cached.service_count, BT_MAX_PROFILES);
  std::copy_n(cached.services, record.profile_count, record.profiles);
  return 0;
}

}  // namespace

// Makes the device the default of the service's port. The record is registered first because
// rtSetDefaultDevice stores a reference to an entry that the store already holds.
int32_t rx_uif_dd_set(const uint8_t* address, const RxServiceEntry* entry, uint32_t port_index) {
  if (!address || !entry) return RX_DD_BAD_ARGUMENT;
  _btdeviceinfo record{};
  if (const int32_t result = DescribeCachedDevice(address, record)) return result;
  // A device that could not be stored is noticed when it is made the default.
  rtRegisterDeviceInfo(&record);

  PortName port;
  if (const int32_t result = NamePort(entry->service, port_index, port)) return result;
  const std::u16string service_name(os::FieldText(entry->name));
  // Each step runs only if the one before it succeeded; the first failure gives
  // RX_DD_STORE_FAILED, and what was written until then stays.
  const bool stored = rtSetDefaultDevice(&record, port.data()) == BT_OK &&
                      rtSetDefaultDeviceRFCOMMChannel(port.data(), entry->channel) == 0 &&
                      rtSetDefaultDeviceServiceName(port.data(), service_name.c_str()) == 0;
  return stored ? 0 : RX_DD_STORE_FAILED;
}

// True only if the port's default has both the address and the channel of `entry`. Each condition
// fills what the next one reads, so their order matters, and any failure on the way counts as "not
// set" rather than as an error.
int32_t rx_uif_dd_is_set(const RxServiceEntry* entry, uint32_t service) {
  PortName port;
  _btdeviceinfo record;
  RxAddress address;
  uint32_t channel = 0;
  return entry && NamePort(service, 0, port) == kRxOk && rtGetDefaultDeviceInfo(&record, port.data()) == BT_OK &&
         rx_string_to_btaddr(record.address, &address, 0) == kRxOk && address == entry->address &&
         rtGetDefaultDeviceRFCOMMChannel(port.data(), &channel) == 0 && channel == entry->channel;
}

int32_t rx_uif_dd_is_possible_set(uint32_t service) {
  return service != kRxSerialServerService && rx_service_id_to_relegacy(service) != kNone;
}

int32_t rx_uif_dd_unset(const char16_t* port) { return port ? rtDeleteDefaultDevice(port) : RX_DD_BAD_ARGUMENT; }

int32_t rx_uif_dd_unset_by_service_id(uint32_t service, uint32_t port_index) {
  PortName port;
  if (const int32_t result = NamePort(service, port_index, port)) return result;
  return rx_uif_dd_unset(port.data());
}

// `entry`, `port_type` and `name` are optional, but the last two are filled only when `entry` is
// given. `name_size` is in bytes, as rtGetDefaultDeviceServiceName takes it.
int32_t rx_uif_dd_get_device_by_port(const char16_t* port, RxRemoteDevice* device, RxServiceEntry* entry,
                                     int32_t* port_type, char16_t* name, uint32_t name_size) {
  if (!port || !device) return RX_DD_NO_BUFFER;
  _btdeviceinfo record;
  if (rtGetDefaultDeviceInfo(&record, port) != BT_OK) return RX_DD_STORE_FAILED;
  RxAddress address;
  if (const int32_t result = rx_string_to_btaddr(record.address, &address, 0)) return result;
  if (const int32_t result = Refresh(address, kRxCacheIfKnown, *device)) return result;

  uint32_t channel = 0;
  // A default without a stored channel is still a success: the device is filled in and the other
  // outputs stay as they were.
  if (!entry || rtGetDefaultDeviceRFCOMMChannel(port, &channel) != 0) return 0;
  entry->kind = kRxRfcommAddress;
  entry->address = address;
  entry->channel = static_cast<uint8_t>(channel);
  if (port_type) *port_type = rx_spp_get_port_type_by_device_name(port);
  // The result is ignored, so a missing or overlong name leaves `name` untouched and the call
  // still succeeds.
  if (name) rtGetDefaultDeviceServiceName(port, name, name_size);
  return 0;
}

int32_t rx_uif_dd_get_device_by_service_id(uint32_t service, RxRemoteDevice* device, RxServiceEntry* entry,
                                           char16_t* name, uint32_t name_size) {
  PortName port;
  if (const int32_t result = NamePort(service, 0, port)) return result;
  return rx_uif_dd_get_device_by_port(port.data(), device, entry, nullptr, name, name_size);
}

// `index` is the cursor, which the caller starts at 0 and hands back. `name_size` is in
// characters: the capacity on entry, the length without the terminator on return, so it must be
// set again before each call.
int32_t rx_uif_dd_enum_fixed_ports(uint32_t* index, char16_t* name, uint32_t* name_size) {
  const auto key = os::RegistryKey::Open(bluetooth::store::kDefaultsKey);
  if (!index || !name || !name_size || !key) return RX_DD_NO_MORE;
  const std::vector<std::u16string> values = key->ValueNames().value_or({});
  while (*index < values.size()) {
    const std::u16string& value = values[*index];
    // "COM6" needs a size of 5, since 4 >= 4 stops here. The cursor has not moved yet, so a call
    // with more room finds the same value.
    if (value.size() >= *name_size) break;
    ++*index;
    // The key also holds the ports' channels and service names; values that are no string or not
    // named after a port are passed over.
    if (key->ReadString(value) && rx_spp_get_port_type_by_device_name(value.c_str()) != kNone) {
      os::StoreText({name, value.size() + 1}, value);
      *name_size = static_cast<uint32_t>(value.size());
      return 0;
    }
  }
  return RX_DD_NO_MORE;
}
