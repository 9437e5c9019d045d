/*
 * Evens out where old and newer models differ, so that callers deal with one set of values. The
 * Lacks functions only judge a value; the exports pass their answer to Entry::RefusedIf, which
 * refuses before the back end is reached. The scanning-code pair and CommonPart translate instead,
 * on the way in and on the way out.
 */
#include "laser/scanhal/conversions.h"

#include <algorithm>
#include <cstddef>

#include "laser/common/options.h"
#include "platform/base/bytes.h"

namespace scanhal {
namespace {

constexpr int32_t kAllOldCodes = 0xFFF;
constexpr int32_t kUnusedKey = 0x4;
constexpr size_t kOldBlockSize = offsetof(OBROptionBlock, vibrator);
static_assert(kOldBlockSize == 228);

}  // namespace

bool LacksCodes(uint32_t codes) { return IsOldModel() && (codes & (OBR_RSS14 | OBR_RSSLTD | OBR_RSSEXP)) != 0; }

bool LacksKeys(int32_t keys) {
  if (IsOldModel() && (keys & kUnusedKey) != 0) return true;
  return Model() != OBRModelType::kQL436 && (keys & (OBR_KEY_UP | OBR_KEY_DOWN)) != 0;
}

bool LacksOutput(uint32_t output) { return IsOldModel() && static_cast<uint8_t>(output) == OBR_TO_KEYBOARD; }
bool LacksSuffix(int32_t suffix) { return IsOldModel() && static_cast<uint8_t>(suffix) == OBR_SUFFIX_NONE; }
bool LacksReadMode(int32_t mode) { return static_cast<uint8_t>(mode) > 1; }

int32_t GetScanningCode(const Entry& entry, int32_t& codes) {
  const int32_t result = entry(&codes);
  if (entry.exists() && IsOldModel() && codes == kAllOldCodes) codes = OBR_ALL_CODES;
  return result;
}

int32_t SetScanningCode(const Entry& entry, int32_t codes) {
  // The swap must come first, so that LacksCodes judges 0xFFF and not the newer value.
  if (IsOldModel() && codes == OBR_ALL_CODES) codes = kAllOldCodes;
  return entry.RefusedIf(LacksCodes(codes))(codes);
}

OBROptionBlock CommonPart(OBROptionBlock options) {
  const std::span records(options.symbologies);
  if (IsOldModel()) {
    std::ranges::fill(records.subspan(laser::kRss14), OBRSymbologyOption{});
    // Bytes from 228 on lie outside the old layout.
    std::ranges::fill(os::MutableBytesOf(options).subspan(kOldBlockSize), 0);
  } else {
    // The very last record has always been let through.
    std::fill(records.begin() + laser::kSymbologyCount, records.end() - 1, OBRSymbologyOption{});
  }
  return options;
}

}  // namespace scanhal
