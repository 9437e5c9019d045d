#include "bluetooth/pairkit/local_radio.h"

#include <algorithm>
#include <bit>

#include "bluetooth/pairkit/kit.h"
#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "platform/base/text.h"

namespace pairkit {
namespace {

constexpr auto kLocalInfoKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\LocalInfo");
constexpr std::u16string_view kAddressValue = u"LocalAddress";
constexpr std::u16string_view kNameValue = u"LocalName";

struct NumberField {
  std::u16string_view name;
  int32_t _btlocalinfo::*field;
};

constexpr std::array kNumberFields{
    NumberField{u"LocalDeviceMode", &_btlocalinfo::device_mode},
    NumberField{u"LocalMajorClass", &_btlocalinfo::major_class},
    NumberField{u"LocalMinorClass", &_btlocalinfo::minor_class},
    NumberField{u"LocalServiceClass", &_btlocalinfo::service_class},
    NumberField{u"Authentication", &_btlocalinfo::authentication},
    NumberField{u"Encryption", &_btlocalinfo::encryption},
};

constexpr uint32_t kEveryConnection = 1;
constexpr uint32_t kSecurityBits = kRxAuthenticate | kRxEncrypt;

constexpr auto kHciKey = os::CurrentUser(u"SOFTWARE\\RXBT\\HCI");
constexpr std::u16string_view kRepetitionModeValue = u"DEFAULT_PAGE_SCAN_REP_MODE";
constexpr uint8_t kInterlaced = 1;

constexpr auto kAfhKey = os::CurrentUser(u"Software\\RXBT\\HCI_SUPPORT_1_2");
constexpr std::u16string_view kChannelMapValue = u"HCI_AFH_HOST_CHANNEL_CLASSIFICATION";

// The highest channels come first.
using ChannelMap = std::array<uint8_t, BT_AFH_MAP_SIZE>;
constexpr ChannelMap kAllChannels{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr int kFewestChannels = 20;

bool IsValid(const ChannelMap& map) {
  int channels = 0;
  for (const uint8_t byte : map) channels += std::popcount(byte);
  return map[0] <= kAllChannels[0] && channels >= kFewestChannels;
}

int32_t ReadSecurity(uint32_t& word) {
  return FromKit(rx_secur_get_action_at_connect(kEveryConnection, 0, &word, kSecurityBits));
}

int32_t SetSecurity(bool authenticate, bool encrypt) {
  uint32_t word = 0;
  if (const int32_t result = ReadSecurity(word)) return result;
  word &= ~kSecurityBits;
  if (authenticate) word |= encrypt ? kSecurityBits : kRxAuthenticate;
  return FromKit(rx_secur_set_action_at_connect(kEveryConnection, 0, word, kSecurityBits));
}

}  // namespace

int32_t GetLocalInfo(_btlocalinfo* info) {
  if (!info) return BT_BAD_ARGUMENT;
  _btlocalinfo local{};
  RxAddress address;
  char name[kRxNameSize] = {};
  uint32_t discoverability = 0;
  uint32_t security = 0;
  if (const int32_t result = RTSettings_GetDeviceAddress(kRadio, &address)) return result;
  if (const int32_t result = RTSettings_GetDeviceName(kRadio, name)) return result;
  if (const int32_t result = RTSettings_GetDiscoverability(kRadio, &discoverability)) return result;
  if (const int32_t result =
          RTSettings_GetDeviceType(kRadio, &local.service_class, &local.major_class, &local.minor_class)) {
    return result;
  }
  if (const int32_t result = ReadSecurity(security)) return result;

  os::StoreText(local.address, bluetooth::AddressText(address));
  os::StoreText(local.name, os::FromMultibyte(os::FieldText(name)));
  local.device_mode = static_cast<int32_t>(discoverability & ~kRxFixedPinInUse);
  local.authentication = (security & kRxAuthenticate) != 0;
  local.encryption = (security & kRxEncrypt) != 0;
  *info = local;
  return BT_OK;
}

int32_t SetLocalInfo(const _btlocalinfo* info) {
  if (!info || os::FieldText(info->name).size() >= BT_NAME_SIZE) return BT_BAD_ARGUMENT;
  if (const int32_t result = RTSettings_SetDeviceName(kRadio, os::ToMultibyte(info->name).c_str())) return result;
  if (const int32_t result = RTSettings_SetDiscoverability(kRadio, static_cast<uint32_t>(info->device_mode))) {
    return result;
  }
  if (const int32_t result =
          RTSettings_SetDeviceType(kRadio, info->service_class, info->major_class, info->minor_class)) {
    return result;
  }
  return SetSecurity(info->authentication == 1, info->encryption == 1);
}

int32_t RegisterLocalInfo() {
  _btlocalinfo info;
  if (const int32_t result = GetLocalInfo(&info)) return result;
  const auto key = os::RegistryKey::Create(kLocalInfoKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  const auto write_number = [&](const NumberField& number) {
    return key->WriteDword(number.name, static_cast<uint32_t>(info.*number.field)).ok();
  };
  if (key->WriteString(kAddressValue, info.address) && key->WriteString(kNameValue, info.name) &&
      std::ranges::all_of(kNumberFields, write_number)) {
    return BT_OK;
  }
  // A key that lacks a value would fail every later initialisation.
  if (key->created()) os::DeleteKey(kLocalInfoKey).Ignore();
  return BT_STORE_WRITE_FAILED;
}

int32_t ApplyStoredLocalInfo() {
  const auto key = os::RegistryKey::Open(kLocalInfoKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  _btlocalinfo info{};
  const auto address = key->ReadString(kAddressValue);
  const auto name = key->ReadString(kNameValue);
  if (!address || !name || !os::StoreText(info.address, *address) || !os::StoreText(info.name, *name)) {
    return BT_STORE_READ_FAILED;
  }
  for (const auto& [value_name, field] : kNumberFields) {
    const auto number = key->ReadDword(value_name);
    if (!number) return BT_STORE_READ_FAILED;
    info.*field = static_cast<int32_t>(*number);
  }
  return SetLocalInfo(&info);
}

int32_t GetWakeOn(int32_t* enabled) { return enabled ? RTSettings_GetRadioWakeup(kRadio, enabled) : BT_BAD_ARGUMENT; }

int32_t SetWakeOn(int32_t enabled) {
  return IsSwitch(enabled) ? RTSettings_SetRadioWakeup(kRadio, enabled) : BT_BAD_ARGUMENT;
}

int32_t GetConnectionParameter(int32_t* mode, int32_t* scan_type) {
  if (!mode || !scan_type) return BT_BAD_ARGUMENT;
  uint32_t stored_mode = 0;
  if (const int32_t result = bluetooth::store::ReadNumber(kHciKey, kRepetitionModeValue, stored_mode)) return result;
  *mode = static_cast<int32_t>(stored_mode);
  uint8_t inquiry_scan = 0;
  uint8_t page_scan = 0;
  if (const int32_t result = rx_read_inquiry_scan_type(kRadio, &inquiry_scan)) return FromKit(result);
  if (const int32_t result = rx_read_page_scan_type(kRadio, &page_scan)) return FromKit(result);
  *scan_type = inquiry_scan == kInterlaced && page_scan == kInterlaced;
  return BT_OK;
}

int32_t SetConnectionParameter(int32_t mode, int32_t scan_type) {
  const auto stored_mode = os::RegistryValue::Dword(static_cast<uint32_t>(mode));
  if (const int32_t result = bluetooth::store::Write(kHciKey, kRepetitionModeValue, stored_mode)) return result;
  const uint8_t type = scan_type == kInterlaced;
  if (const int32_t result = rx_write_inquiry_scan_type(kRadio, type)) return FromKit(result);
  return FromKit(rx_write_page_scan_type(kRadio, type));
}

int32_t GetAfhStatus(int32_t* status, uint8_t* map) {
  if (!status) return BT_BAD_ARGUMENT;
  uint8_t assessing = 0;
  if (const int32_t result = rx_read_afh_channel_assessment_mode(kRadio, &assessing)) return FromKit(result);
  if (!assessing) {
    *status = BT_AFH_OFF;
    return BT_OK;
  }
  const auto key = os::RegistryKey::Open(kAfhKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  ChannelMap stored{};
  if (key->ReadInto(kChannelMapValue, stored) != stored.size()) return BT_STORE_READ_FAILED;
  *status = stored == kAllChannels ? BT_AFH_ALL_CHANNELS : BT_AFH_HOST_MAP;
  if (*status == BT_AFH_HOST_MAP && map) std::ranges::copy(stored, map);
  return BT_OK;
}

int32_t SetAfhStatus(int32_t status, const uint8_t* map) {
  if (status == BT_AFH_OFF) return FromKit(rx_write_afh_channel_assessment_mode(kRadio, 0));
  ChannelMap channels = kAllChannels;
  if (status == BT_AFH_HOST_MAP && map) {
    std::copy_n(map, channels.size(), channels.begin());
  } else if (status != BT_AFH_ALL_CHANNELS) {
    return BT_BAD_ARGUMENT;
  }
  if (!IsValid(channels)) return BT_BAD_ARGUMENT;

  std::ranges::reverse(channels);
  if (const int32_t result = rx_write_afh_channel_assessment_mode(kRadio, 1)) return FromKit(result);
  return FromKit(rx_set_afh_host_channel_classification(kRadio, channels.data()));
}

}  // namespace pairkit
