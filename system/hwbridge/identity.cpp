// What the factory and the boot loader have recorded about this unit.
#include <algorithm>
#include <array>
#include <bit>

#include "directdsv.h"
#include "hwbridge.h"
#include "platform/base/text.h"
#include "sharedregions.h"
#include "system/hwbridge/bridge.h"
#include "system/hwbridge/eeprom_areas.h"

using namespace hwbridge;

namespace {

constexpr size_t kDeviceIdWords = 8;
constexpr uint32_t kBootVersions = 7;
constexpr uint8_t kErased = 0xFF;

}  // namespace

int32_t HwBridge_GetDeviceIDCode(char16_t* wide, char* narrow) {
  std::array<uint16_t, kDeviceIdWords> words{};
  if (ReadEepromArea(eeprom::kDeviceId, words) != eeprom::ReadResult::kDone) return 0;

  const auto bytes = std::bit_cast<std::array<char, sizeof words>>(words);
  const std::string_view id = os::FieldText(bytes);
  *std::ranges::copy(id, narrow).out = '\0';
  *std::ranges::transform(id, wide, [](char byte) { return static_cast<uint8_t>(byte); }).out = u'\0';
  return 1;
}

int32_t HwBridge_GetUserCode(uint16_t* code) {
  return ReadEepromArea(eeprom::kUserCode, {code, 1}) == eeprom::ReadResult::kDone;
}

int32_t HwBridge_GetBootVersion(uint32_t type, void* version) {
  const os::MutableBytes text(static_cast<uint8_t*>(version), DSV_BOOT_VERSION_SIZE);
  std::ranges::fill(text, 0);
  if (type < 1 || type > kBootVersions) return 0;

  os::CopyBytes(text, TheBridge().boot_record.memory().subspan(BootVersionTexts + (type - 1) * text.size()));
  const auto all_are = [&](uint8_t byte) { return std::ranges::count(text, byte) == std::ssize(text); };
  return !all_are(0) && !all_are(kErased);
}
