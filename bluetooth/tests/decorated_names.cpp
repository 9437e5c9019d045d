// A source of its own, since no source can declare both these functions and PairKit's.
#define DEFAULTDEVICE_DECORATED_NAMES
#include "defaultdevice.h"

int32_t SetDefaultThroughDecoratedNames(_btdeviceinfo& device, const char16_t* port) {
  if (const int32_t result = PairKit_RegisterDeviceInfo(&device)) return result;
  if (const int32_t result = PairKit_SetDefaultDevice(&device, port)) return result;
  return PairKit_GetDefaultDeviceInfo(&device, port);
}
