// Where the models differ in the values that they take and in the layout of the options.
#pragma once

#include "laser/scanhal/back_end.h"

namespace scanhal {

bool LacksCodes(uint32_t codes);
bool LacksKeys(int32_t keys);
bool LacksOutput(uint32_t output);
bool LacksSuffix(int32_t suffix);
bool LacksReadMode(int32_t mode);

int32_t GetScanningCode(const Entry& entry, int32_t& codes);
int32_t SetScanningCode(const Entry& entry, int32_t codes);

// The block with zeros for all that does not pass between the callers and this model's back end. The old layout is the
// start of the new one, so one block serves both.
OBROptionBlock CommonPart(OBROptionBlock options);

template <typename... Rest>
int32_t ReadBlock(const Entry& entry, OBROptionBlock& options, Rest... rest) {
  if (!entry.exists()) return OBR_NOT_SUPPORTED;
  OBROptionBlock from_back_end{};
  const int32_t result = entry(&from_back_end, rest...);
  options = CommonPart(from_back_end);
  return result;
}

template <typename... Rest>
int32_t WriteBlock(const Entry& entry, const OBROptionBlock& options, Rest... rest) {
  if (!entry.exists()) return OBR_NOT_SUPPORTED;
  const OBROptionBlock for_back_end = CommonPart(options);
  return entry(&for_back_end, rest...);
}

}  // namespace scanhal
