// Stands in for the oldest generation of PairKit. Its entries take the records that RadioHal passes, but it knows them
// only by size and offset.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "bluetooth/radiohal/records.h"

using radiohal::BtLegacyDeviceInfo;
using radiohal::BtLegacyLocalInfo;

namespace {

constexpr size_t kDeviceClassWord = 204;
constexpr size_t kLocalMode = 200;
constexpr int32_t kGeneralFailure = 1;
constexpr int32_t kNoSuchDevice = 0x131;

uint8_t local[216];
uint8_t registered[244];

uint32_t WordAt(const void* record, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, static_cast<const uint8_t*>(record) + offset, sizeof word);
  return word;
}

}  // namespace

extern "C" {

int32_t PairKit_GetLocalInfo(BtLegacyLocalInfo* info) {
  std::memcpy(info, local, sizeof local);
  return 0;
}

// Takes only the mode 3.
int32_t PairKit_SetLocalInfo(const BtLegacyLocalInfo* info) {
  if (WordAt(info, kLocalMode) != 3) return kGeneralFailure;
  std::memcpy(local, info, sizeof local);
  return 0;
}

int32_t PairKit_GetDeviceHandle(uint32_t* handle, const char16_t* key) {
  *handle = 0x52020C;
  return key == std::u16string_view(u"phone") ? 0 : kNoSuchDevice;
}

// A handle is also its device's class word.
int32_t PairKit_GetDeviceInfo(BtLegacyDeviceInfo* record, uint32_t handle) {
  if (handle == 0) return kNoSuchDevice;
  std::memcpy(record, &handle, sizeof handle);
  std::memcpy(reinterpret_cast<uint8_t*>(record) + kDeviceClassWord, &handle, sizeof handle);
  return 0;
}

int32_t PairKit_GetServiceInfo(BtLegacyDeviceInfo* /*record*/) { return 0x10; }

int32_t PairKit_RegistDeviceInfo(const BtLegacyDeviceInfo* record) {
  std::memcpy(registered, record, sizeof registered);
  return 0;
}

int32_t PairKit_GetDefaultDeviceInfo(BtLegacyDeviceInfo* record) {
  std::memcpy(record, registered, sizeof registered);
  return 0;
}

// Bonds only with the class word 0x118.
int32_t PairKit_CreateBond(const BtLegacyDeviceInfo* record, const char16_t* /*port*/) {
  return WordAt(record, kDeviceClassWord) == 0x118 ? 0 : 0x11;
}

}  // extern "C"
