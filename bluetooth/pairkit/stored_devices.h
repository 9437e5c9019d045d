// The library's operations on the device store.
#pragma once

#include "bttypes.h"

namespace pairkit {

int32_t SearchDevices(_btdeviceinfo* records, uint32_t* count, const char16_t* key);
int32_t DeleteDevice(const _btdeviceinfo* record);
int32_t GetDefaultDevice(_btdeviceinfo* record, const char16_t* port);
int32_t SetDefaultDevice(const _btdeviceinfo* record, const char16_t* port);

// The device that an operation is to work on: the caller's, or for null the port's default.
int32_t GivenOrDefault(const _btdeviceinfo* record, const char16_t* port, _btdeviceinfo& device);

}  // namespace pairkit
