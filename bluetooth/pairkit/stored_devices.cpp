#include "bluetooth/pairkit/stored_devices.h"

#include "bluetooth/pairkit/discovery.h"
#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "platform/base/text.h"

namespace pairkit {
namespace {

namespace store = bluetooth::store;

// Leaves in `devices` the keys that a search text asks for.
int32_t Narrow(store::Devices& devices, std::u16string_view text, size_t most) {
  std::vector<std::u16string> found;
  if (bluetooth::IsAddress(text)) {
    if (std::u16string key = store::FindDevice(devices, text); !key.empty()) found.push_back(std::move(key));
  } else {
    for (const std::u16string& key : devices.keys) {
      if (found.size() == most) break;
      std::u16string name;
      if (const int32_t result = text.empty() ? BT_OK : store::ReadName(key, name)) return result;
      if (name.starts_with(text)) found.push_back(key);
    }
  }
  devices.keys = std::move(found);
  return BT_OK;
}

int32_t Locate(const _btdeviceinfo* record, store::Devices& devices, std::u16string& key) {
  if (!bluetooth::HasAddress(record)) return BT_BAD_ARGUMENT;
  if (const int32_t result = store::ListDevices(devices)) return result;
  key = store::FindDevice(devices, record->address);
  return key.empty() ? BT_NOT_STORED : BT_OK;
}

int32_t ClearDefault(const Port& port) {
  const auto defaults = os::RegistryKey::Open(store::kDefaultsKey);
  if (!defaults) return BT_STORE_OPEN_FAILED;
  if (!defaults->Read(port.name)) return BT_STORE_NO_ENTRY;
  for (const auto& value :
       {store::ChannelValue(port.name), store::RemoteNameValue(port.name), std::u16string(port.name)}) {
    if (defaults->Read(value) && !defaults->DeleteValue(value)) return BT_STORE_DELETE_FAILED;
  }
  return BT_OK;
}

}  // namespace

int32_t SearchDevices(_btdeviceinfo* records, uint32_t* count, const char16_t* key) {
  const std::u16string_view text = key ? key : u"";
  if (!count || text.size() >= BT_NAME_SIZE) return BT_BAD_ARGUMENT;
  store::Devices devices;
  if (const int32_t result = store::ListDevices(devices)) return result;
  if (records && *count == 0) return BT_BAD_ARGUMENT;
  if (!records && text.empty()) {
    *count = devices.count;
    return BT_OK;
  }

  const size_t capacity = records ? *count : SIZE_MAX;
  *count = 0;
  if (const int32_t result = Narrow(devices, text, capacity)) return result;
  for (const std::u16string& found : devices.keys) {
    if (const int32_t result = records ? store::ReadDevice(found, records[*count]) : BT_OK) return result;
    ++*count;
  }
  return BT_OK;
}

int32_t DeleteDevice(const _btdeviceinfo* record) {
  store::Devices devices;
  std::u16string key;
  if (const int32_t result = Locate(record, devices, key)) return result;
  for (const Port& port : kPorts) {
    if (os::ReadString(store::kDefaultsKey, port.name) != key) continue;
    if (const int32_t result = ClearDefault(port)) return result;
  }
  return store::RemoveDevice(devices, key);
}

int32_t GetDefaultDevice(_btdeviceinfo* record, const char16_t* port) {
  return record && FindPort(port) ? store::ReadDefault(port, *record) : BT_BAD_ARGUMENT;
}

int32_t SetDefaultDevice(const _btdeviceinfo* record, const char16_t* port_name) {
  const Port* port = FindPort(port_name);
  if (!port) return BT_BAD_ARGUMENT;
  if (!record) return ClearDefault(*port);
  store::Devices devices;
  std::u16string key;
  if (const int32_t result = Locate(record, devices, key)) return result;

  if (port->id != Port::kPan) {
    uint32_t channel = 0;
    if (const int32_t result = FindChannel(*record, *port, channel)) return result;
    if (const int32_t result =
            store::Write(store::kDefaultsKey, store::ChannelValue(port->name), os::RegistryValue::Dword(channel))) {
      return result;
    }
  }
  return store::WriteDefault(port->name, key);
}

int32_t GivenOrDefault(const _btdeviceinfo* record, const char16_t* port, _btdeviceinfo& device) {
  if (!record) return GetDefaultDevice(&device, port);
  if (!bluetooth::HasAddress(record)) return BT_BAD_ARGUMENT;
  device = *record;
  return BT_OK;
}

}  // namespace pairkit
