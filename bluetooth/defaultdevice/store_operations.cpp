// The device store as the kit's programs see it.
#define DEFAULTDEVICE_DECORATED_NAMES

#include <algorithm>

#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "defaultdevice.h"
#include "platform/base/text.h"

namespace store = bluetooth::store;

namespace {

constexpr int32_t kFailed = -1;
constexpr std::array<std::u16string_view, 4> kPorts{u"COM6", u"BTP1", u"BTP2", u"HSAG"};

// Compares the text, case included, so "com6" is no port.
bool IsPort(const char16_t* name) { return name && std::ranges::find(kPorts, name) != kPorts.end(); }

// Registering and setting a default both go through this, so that an address is looked up in the
// same spelling in which it was stored. It changes the caller's record.
void UpperCaseAddress(_btdeviceinfo& record) {
  for (char16_t& c : record.address) c = os::ToUpper(c);
}

int32_t DeleteFromDefaults(std::u16string_view name) {
  const auto key = os::RegistryKey::Create(store::kDefaultsKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  return key->DeleteValue(name) ? BT_OK : BT_STORE_DELETE_FAILED;
}

// Without a value the stored one is deleted. The store's various errors all become kFailed here.
int32_t WriteOrDelete(std::u16string_view name, const std::optional<os::RegistryValue>& value) {
  const int32_t result = value ? store::Write(store::kDefaultsKey, name, *value) : DeleteFromDefaults(name);
  return result == BT_OK ? 0 : kFailed;
}

}  // namespace

int32_t PairKit_RegisterDeviceInfo(_btdeviceinfo* record) { return rtRegisterDeviceInfo(record); }
int32_t PairKit_GetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port) {
  return rtGetDefaultDeviceInfo(record, port);
}
int32_t PairKit_SetDefaultDevice(_btdeviceinfo* record, const char16_t* port) {
  return rtSetDefaultDevice(record, port);
}

void rtInitDeviceInfo(_btdeviceinfo* record) {
  if (record) *record = {};
}

// A null record is passed on, and RegisterDevice decides the result.
int32_t rtRegisterDeviceInfo(_btdeviceinfo* record) {
  if (record) UpperCaseAddress(*record);
  return store::RegisterDevice(record);
}

int32_t rtGetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port) {
  if (!record || !IsPort(port)) return BT_BAD_ARGUMENT;
  return store::ReadDefault(port, *record, BT_STORE_READ_FAILED);
}

// A null record deletes the port's default. Otherwise the device must already be registered, or
// the result is BT_STORE_NO_ENTRY: what is written is the key of its entry, not a copy of the
// record.
int32_t rtSetDefaultDevice(_btdeviceinfo* record, const char16_t* port) {
  if (!IsPort(port)) return BT_BAD_ARGUMENT;
  if (!record) return DeleteFromDefaults(port);
  UpperCaseAddress(*record);
  if (!bluetooth::HasAddress(record)) return BT_BAD_ARGUMENT;
  store::Devices devices;
  if (const int32_t result = store::ListDevices(devices)) return result;
  const std::u16string key = store::FindDevice(devices, record->address);
  return key.empty() ? BT_STORE_NO_ENTRY : store::WriteDefault(port, key);
}

// Takes any value name, not just the four ports. The channel and the service name are values of
// their own and stay.
int32_t rtDeleteDefaultDevice(const char16_t* port) { return port ? DeleteFromDefaults(port) : BT_BAD_ARGUMENT; }

int32_t rtGetDefaultDeviceRFCOMMChannel(const char16_t* port, uint32_t* channel) {
  if (!port || !channel) return kFailed;
  return store::ReadNumber(store::kDefaultsKey, store::ChannelValue(port), *channel) == BT_OK ? 0 : kFailed;
}

// Channel 0 stands for none: 3 is written as a number, while 0 deletes the value.
int32_t rtSetDefaultDeviceRFCOMMChannel(const char16_t* port, uint32_t channel) {
  if (!port) return kFailed;
  return WriteOrDelete(store::ChannelValue(port),
                       channel == 0 ? std::nullopt : std::optional(os::RegistryValue::Dword(channel)));
}

// `size` is in bytes. A name of 7 characters needs 16: with 14 the capacity is 7, which leaves no
// room for the terminator, and the call fails without touching `name`.
int32_t rtGetDefaultDeviceServiceName(const char16_t* port, char16_t* name, uint32_t size) {
  if (!port || !name) return kFailed;
  const auto stored = os::ReadString(store::kDefaultsKey, store::RemoteNameValue(port));
  const size_t capacity = size / sizeof(char16_t);
  if (!stored || stored->empty() || stored->size() >= capacity) return kFailed;
  os::StoreText({name, stored->size() + 1}, *stored);
  return 0;
}

// A null name deletes the value. An empty one is written, but the getter above reports it as a
// failure, like a missing one.
int32_t rtSetDefaultDeviceServiceName(const char16_t* port, const char16_t* name) {
  if (!port) return kFailed;
  return WriteOrDelete(store::RemoteNameValue(port),
                       name ? std::optional(os::RegistryValue::String(name)) : std::nullopt);
}
