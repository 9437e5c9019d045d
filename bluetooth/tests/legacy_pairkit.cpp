// Stands in for the oldest generation of PairKit. It knows its records only by size and offset.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t kDeviceClassWord = 204;
constexpr size_t kLocalMode = 200;
constexpr int32_t kGeneralFailure = 1;
constexpr int32_t kNoSuchDevice = 0x131;

uint8_t local[216];
uint8_t registered[244];

uint32_t WordAt(const uint8_t* record, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, record + offset, sizeof word);
  return word;
}

}  // namespace

extern "C" {

int32_t PairKit_GetLocalInfo(uint8_t* info) {
  std::memcpy(info, local, sizeof local);
  return 0;
}

// Takes only the mode 3.
int32_t PairKit_SetLocalInfo(const uint8_t* info) {
  if (WordAt(info, kLocalMode) != 3) return kGeneralFailure;
  std::memcpy(local, info, sizeof local);
  return 0;
}

int32_t PairKit_GetDeviceHandle(uint32_t* handle, const char16_t* key) {
  *handle = 0x52020C;
  return key == std::u16string_view(u"phone") ? 0 : kNoSuchDevice;
}

// A handle is also its device's class word.
int32_t PairKit_GetDeviceInfo(uint8_t* record, uint32_t handle) {
  if (handle == 0) return kNoSuchDevice;
  std::memcpy(record, &handle, sizeof handle);
  std::memcpy(record + kDeviceClassWord, &handle, sizeof handle);
  return 0;
}

int32_t PairKit_GetServiceInfo(uint8_t* /*record*/) { return 0x10; }

int32_t PairKit_RegistDeviceInfo(const uint8_t* record) {
  std::memcpy(registered, record, sizeof registered);
  return 0;
}

int32_t PairKit_GetDefaultDeviceInfo(uint8_t* record) {
  std::memcpy(record, registered, sizeof registered);
  return 0;
}

// Bonds only with the class word 0x118.
int32_t PairKit_CreateBond(const uint8_t* record) { return WordAt(record, kDeviceClassWord) == 0x118 ? 0 : 0x11; }

}  // extern "C"
