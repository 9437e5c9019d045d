#include "bluetooth/store/device_info.h"

#include "platform/base/text.h"

namespace bluetooth {
namespace {

constexpr size_t kPairStride = 3;

bool IsHexDigit(char16_t c) { return std::u16string_view(u"0123456789ABCDEFabcdef").find(c) != std::u16string::npos; }

}  // namespace

bool IsAddress(std::u16string_view text) {
  if (text.size() != BT_ADDRESS_SIZE - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(i % kPairStride == 2 ? text[i] == u':' : IsHexDigit(text[i]))) return false;
  }
  return true;
}

bool HasAddress(const _btdeviceinfo* record) { return record && IsAddress(os::FieldText(record->address)); }

std::u16string AddressText(const RxAddress& address) { return os::ToWide(os::ToHex(address, ":")); }

RxAddress AddressBytes(std::u16string_view text) {
  std::string digits = os::ToUtf8(text);
  std::erase(digits, ':');
  RxAddress address{};
  os::CopyBytes(address, os::FromHex(digits).value_or(os::Buffer{}));
  return address;
}

_btdeviceinfo Describe(const RxRemoteDevice& device) {
  _btdeviceinfo record{};
  os::StoreText(record.address, AddressText(device.address));
  os::StoreText(record.name, os::FieldText(device.name));
  const auto [low, middle, high] = device.device_class;
  record.minor_class = low >> 2;
  record.major_class = middle & 0x1F;
  record.service_class = middle >> 5 | high << 3;
  return record;
}

}  // namespace bluetooth
