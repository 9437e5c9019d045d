#include "bluetooth/store/device_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "bluetooth/store/device_info.h"
#include "platform/base/text.h"

namespace bluetooth::store {
namespace {

constexpr std::u16string_view kCount = u"DeviceNumber";
constexpr std::u16string_view kKeyPrefix = u"Device";
constexpr std::u16string_view kAddress = u"DeviceAddress";
constexpr std::u16string_view kName = u"DeviceName";
constexpr std::u16string_view kProfiles = u"ProfileUUID";

struct NumberField {
  std::u16string_view name;
  int32_t _btdeviceinfo::*field;
};

constexpr std::array kNumberFields{
    NumberField{u"MajorDeviceClass", &_btdeviceinfo::major_class},
    NumberField{u"MinorDeviceClass", &_btdeviceinfo::minor_class},
    NumberField{u"ServiceClass", &_btdeviceinfo::service_class},
    NumberField{u"ProfileNumber", &_btdeviceinfo::profile_count},
};

std::u16string KeyName(int64_t number) { return std::u16string(kKeyPrefix) + os::ToWide(fmt::to_string(number)); }
std::u16string KeyPath(std::u16string_view key) { return std::u16string(kRootKey.path).append(u"\\").append(key); }
os::Result<os::RegistryKey> OpenDevice(std::u16string_view key) {
  return os::RegistryKey::Open(os::LocalMachine(KeyPath(key)));
}

bool ProfilesFit(const _btdeviceinfo& record) {
  return record.profile_count >= 0 && record.profile_count <= BT_MAX_PROFILES;
}
size_t ProfileBytes(const _btdeviceinfo& record) {
  return static_cast<size_t>(record.profile_count) * sizeof(uint16_t);
}

std::set<int64_t> NumbersInUse(const os::RegistryKey& root) {
  std::set<int64_t> numbers;
  for (const std::u16string& name : root.SubkeyNames().value_or({})) {
    if (!os::StartsWithNoCase(name, kKeyPrefix)) continue;
    const auto number = os::ParseNumber(os::ToUtf8(name.substr(kKeyPrefix.size())));
    if (number && *number > 0 && os::EqualsNoCase(name, KeyName(*number))) numbers.insert(*number);
  }
  return numbers;
}

std::u16string FirstFreeKey(const Devices& devices) {
  size_t taken = 0;
  while (taken < devices.keys.size() && devices.keys[taken] == KeyName(static_cast<int64_t>(taken) + 1)) ++taken;
  return KeyName(static_cast<int64_t>(taken) + 1);
}

int32_t WriteDevice(std::u16string_view key_name, const _btdeviceinfo& record) {
  const auto key = os::RegistryKey::Create(os::LocalMachine(KeyPath(key_name)));
  if (!key) return BT_STORE_OPEN_FAILED;
  if (!key->WriteString(kAddress, os::FieldText(record.address)) ||
      !key->WriteString(kName, os::FieldText(record.name).substr(0, BT_NAME_SIZE - 1))) {
    return BT_STORE_WRITE_FAILED;
  }
  for (const auto& [name, field] : kNumberFields) {
    if (!key->WriteDword(name, static_cast<uint32_t>(record.*field))) return BT_STORE_WRITE_FAILED;
  }
  const os::Bytes profiles = os::BytesOf(record.profiles).first(ProfileBytes(record));
  if (!profiles.empty() && !key->Write(kProfiles, os::RegistryValue::Binary(profiles))) return BT_STORE_WRITE_FAILED;
  return BT_OK;
}

// The power went between writing a new key and counting it. By the count alone the last device would be hidden, and
// then overwritten; so every key that is whole counts.
void Recount(Devices& devices) {
  std::erase_if(devices.keys, [](const std::u16string& key) {
    _btdeviceinfo device;
    return ReadDevice(key, device) != BT_OK;
  });
  devices.count = std::max(devices.count, static_cast<uint32_t>(devices.keys.size()));
}

int32_t AddDevice(const Devices& devices, const _btdeviceinfo& record) {
  const std::u16string key = FirstFreeKey(devices);
  int32_t result = WriteDevice(key, record);
  if (result == BT_OK) result = Write(kRootKey, kCount, os::RegistryValue::Dword(devices.count + 1));
  if (result != BT_OK) os::DeleteKey(os::LocalMachine(KeyPath(key))).Ignore();
  return result;
}

}  // namespace

std::u16string ChannelValue(std::u16string_view port) { return u"RFCOMMChannel_" + std::u16string(port); }
std::u16string RemoteNameValue(std::u16string_view port) { return u"RemoteName_" + std::u16string(port); }

int32_t ReadNumber(os::KeyPath path, std::u16string_view name, uint32_t& number) {
  const auto key = os::RegistryKey::Open(path);
  if (!key) return BT_STORE_OPEN_FAILED;
  const auto value = key->ReadDword(name);
  if (!value) return BT_STORE_READ_FAILED;
  number = *value;
  return BT_OK;
}

int32_t Write(os::KeyPath path, std::u16string_view name, const os::RegistryValue& value) {
  const auto key = os::RegistryKey::Create(path);
  if (!key) return BT_STORE_OPEN_FAILED;
  return key->Write(name, value) ? BT_OK : BT_STORE_WRITE_FAILED;
}

int32_t ListDevices(Devices& devices) {
  devices = {};
  if (const int32_t result = ReadNumber(kRootKey, kCount, devices.count)) return result;
  if (devices.count == 0) return BT_STORE_EMPTY;
  const auto root = os::RegistryKey::Open(kRootKey);
  if (!root) return BT_STORE_OPEN_FAILED;
  for (const int64_t number : NumbersInUse(*root)) devices.keys.push_back(KeyName(number));
  if (devices.keys.size() > devices.count) Recount(devices);
  return BT_OK;
}

std::u16string FindDevice(const Devices& devices, std::u16string_view address) {
  const auto found = std::ranges::find_if(devices.keys, [&](const std::u16string& key) {
    return os::ReadString(os::LocalMachine(KeyPath(key)), kAddress) == std::u16string(address);
  });
  return found == devices.keys.end() ? u"" : *found;
}

int32_t ReadName(std::u16string_view key, std::u16string& name) {
  auto stored = os::ReadString(os::LocalMachine(KeyPath(key)), kName);
  if (!stored) return BT_STORE_READ_FAILED;
  name = *std::move(stored);
  return BT_OK;
}

int32_t ReadDevice(std::u16string_view key_name, _btdeviceinfo& record) {
  const auto key = OpenDevice(key_name);
  if (!key) return BT_STORE_OPEN_FAILED;
  _btdeviceinfo device{};
  const auto address = key->ReadString(kAddress);
  const auto name = key->ReadString(kName);
  if (!address || !name || !os::StoreText(device.address, *address)) return BT_STORE_READ_FAILED;
  os::StoreText(device.name, *name);
  for (const auto& [value_name, field] : kNumberFields) {
    const auto number = key->ReadDword(value_name);
    if (!number) return BT_STORE_READ_FAILED;
    device.*field = static_cast<int32_t>(*number);
  }
  if (!ProfilesFit(device)) return BT_STORE_READ_FAILED;
  if (device.profile_count > 0 &&
      key->ReadInto(kProfiles, os::MutableBytesOf(device.profiles)).value_or(0) < ProfileBytes(device)) {
    return BT_STORE_READ_FAILED;
  }
  record = device;
  return BT_OK;
}

int32_t RegisterDevice(const _btdeviceinfo* record) {
  if (!HasAddress(record) || !ProfilesFit(*record)) return BT_BAD_ARGUMENT;
  Devices devices;
  if (ListDevices(devices) != BT_OK) return AddDevice({}, *record);
  const std::u16string key = FindDevice(devices, record->address);
  return key.empty() ? AddDevice(devices, *record) : WriteDevice(key, *record);
}

int32_t RemoveDevice(const Devices& devices, std::u16string_view key) {
  if (!os::DeleteKey(os::LocalMachine(KeyPath(key)))) return BT_STORE_DELETE_FAILED;
  return Write(kRootKey, kCount, os::RegistryValue::Dword(devices.count - 1));
}

int32_t ReadDefault(std::u16string_view port, _btdeviceinfo& record, int32_t if_missing) {
  const auto defaults = os::RegistryKey::Open(kDefaultsKey);
  if (!defaults) return BT_STORE_EMPTY;
  const auto value = defaults->Read(port);
  if (!value) return if_missing;
  if (value->data.empty()) return BT_STORE_EMPTY;
  const auto key = value->AsString();
  if (!key) return BT_STORE_READ_FAILED;
  return key->empty() ? BT_STORE_EMPTY : ReadDevice(*key, record);
}

int32_t WriteDefault(std::u16string_view port, std::u16string_view key) {
  return Write(kDefaultsKey, port, os::RegistryValue::String(key));
}

}  // namespace bluetooth::store
