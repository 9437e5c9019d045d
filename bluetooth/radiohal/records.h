// The public records, converted to and from those of each generation of PairKit. A value that is not in its table makes
// a conversion fail. Statuses are the dispatcher's business.
#pragma once

#include "radiohal.h"

namespace radiohal {

// The records of set B. Their class word is the class of device as it is on the air.
struct BtLegacyDeviceInfo {
  uint32_t handle;
  char16_t name[BT_NAME_SIZE];
  char16_t address[BT_ADDRESS_SIZE];
  uint32_t class_word;
  int32_t profile_count;
  uint16_t profiles[BT_MAX_PROFILES];
};

struct BtLegacyLocalInfo {
  char16_t name[BT_NAME_SIZE];
  char16_t address[BT_ADDRESS_SIZE];
  int32_t device_mode;
  uint32_t class_word;
  int32_t authentication;
  int32_t encryption;
};

static_assert(sizeof(BtDeviceRecord) == 256 && sizeof(BtLegacyDeviceInfo) == 244 && sizeof(BtLegacyLocalInfo) == 216);

bool Convert(const BtDeviceRecord& from, _btdeviceinfo& to);
bool Convert(const _btdeviceinfo& from, BtDeviceRecord& to);
bool Convert(const _btlocalinfo& from, _btlocalinfo& to);

bool Convert(const BtDeviceRecord& from, BtLegacyDeviceInfo& to);
bool Convert(const BtLegacyDeviceInfo& from, BtDeviceRecord& to);
bool Convert(const BtLocalRecord& from, BtLegacyLocalInfo& to);
bool Convert(const BtLegacyLocalInfo& from, BtLocalRecord& to);

}  // namespace radiohal
