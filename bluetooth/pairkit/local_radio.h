// The settings of the local radio, which the kit keeps.
#pragma once

#include "bttypes.h"

namespace pairkit {

int32_t GetLocalInfo(_btlocalinfo* info);
int32_t SetLocalInfo(const _btlocalinfo* info);
int32_t RegisterLocalInfo();
// BT_STORE_OPEN_FAILED: none were stored.
int32_t ApplyStoredLocalInfo();

int32_t GetWakeOn(int32_t* enabled);
int32_t SetWakeOn(int32_t enabled);
int32_t GetConnectionParameter(int32_t* mode, int32_t* scan_type);
int32_t SetConnectionParameter(int32_t mode, int32_t scan_type);
int32_t GetAfhStatus(int32_t* status, uint8_t* map);
int32_t SetAfhStatus(int32_t status, const uint8_t* map);

}  // namespace pairkit
