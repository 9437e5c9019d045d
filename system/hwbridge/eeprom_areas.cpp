#include "system/hwbridge/eeprom_areas.h"

#include <algorithm>

#include "platform/devices/device.h"

namespace hwbridge {
namespace {

struct Area {
  uint32_t address;
  uint32_t words;
};

constexpr Area kEepromAreaTable[]{
    {6, 2},    {8, 1},   {10, 1},  {12, 1},  {14, 1},  {16, 1},  {18, 2},  {22, 8},   {32, 2},
    {36, 6},   {42, 6},  {48, 1},  {54, 32}, {86, 2},  {88, 8},  {96, 2},  {98, 8},   {106, 2},
    {108, 10}, {118, 2}, {120, 2}, {122, 2}, {124, 2}, {126, 4}, {130, 2}, {132, 10}, {142, 4},
};

}  // namespace

eeprom::ReadResult ReadEepromArea(uint32_t area, std::span<uint16_t> words) {
  using eeprom::ReadResult;
  if (words.empty()) return ReadResult::kBadSize;
  const Area* found = std::ranges::find(kEepromAreaTable, area, &Area::address);
  if (found == std::end(kEepromAreaTable)) return ReadResult::kBadAddress;
  if (words.size() > found->words) return ReadResult::kBadSize;

  os::Buffer whole(found->words * sizeof(uint16_t));
  os::Loans loans;
  const eeprom::EepromReadRequest request{static_cast<uint32_t>(whole.size()), loans.Lend(whole), area};
  ReadResult result = ReadResult::kDeviceError;
  os::ControlDevice(eeprom::kDevice, eeprom::kControlRead, os::BytesOf(request), os::MutableBytesOf(result), loans)
      .Ignore();
  if (result == ReadResult::kDone) std::memcpy(words.data(), whole.data(), words.size_bytes());
  return result;
}

}  // namespace hwbridge
