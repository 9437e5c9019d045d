// BtDeviceStore: the registered devices and the ports' defaults, in the registry. PairKit and the extension in the
// kit's library both compile this, and so see one store. Results are BT_OK or a BtCode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bttypes.h"
#include "platform/registry/registry.h"

namespace bluetooth::store {

inline constexpr auto kRootKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit");
inline constexpr auto kDefaultsKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\DefaultDevice");

// The values of kDefaultsKey that go with a port's own.
std::u16string ChannelValue(std::u16string_view port);
std::u16string RemoteNameValue(std::u16string_view port);

// Single values, with the store's codes for the key and for the value.
int32_t ReadNumber(os::KeyPath key, std::u16string_view name, uint32_t& number);
int32_t Write(os::KeyPath key, std::u16string_view name, const os::RegistryValue& value);

struct Devices {
  uint32_t count = 0;                // as stored, unless there are more devices than that
  std::vector<std::u16string> keys;  // in number order; fewer than `count` in a damaged store
};

// BT_STORE_EMPTY: the count is 0.
int32_t ListDevices(Devices& devices);
// The key of the device whose address is spelt exactly so; empty if there is none.
std::u16string FindDevice(const Devices& devices, std::u16string_view address);

int32_t ReadName(std::u16string_view key, std::u16string& name);
// Leaves the record alone when it fails.
int32_t ReadDevice(std::u16string_view key, _btdeviceinfo& record);
// Adds or updates. A new device is either stored and counted, or neither.
int32_t RegisterDevice(const _btdeviceinfo* record);
int32_t RemoveDevice(const Devices& devices, std::u16string_view key);

// `if_missing` is the result for a port without a value.
int32_t ReadDefault(std::u16string_view port, _btdeviceinfo& record, int32_t if_missing = BT_STORE_EMPTY);
int32_t WriteDefault(std::u16string_view port, std::u16string_view key);

}  // namespace bluetooth::store
