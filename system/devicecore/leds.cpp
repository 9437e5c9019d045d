// The user's LED.
#include <algorithm>
#include <array>

#include "system/devicecore/led_blinker.h"
#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithPreparedLeds{1, 2, 4, 8};
constexpr int32_t kOff = 0;
constexpr int32_t kNo = kAbsent;

// Model 3's LEDs are numbered from 8, its indicators from 1.
constexpr int32_t kModel3Offset = 7;
// On model 6 this bit leaves the blinking to the system library.
constexpr int32_t kModel6Unblinked = 0x4;
// On models 7 and 9 the bits above these are the system's LEDs.
constexpr int32_t kColourBits = 0xF;

using LedIndexMap = std::array<int32_t, 14>;

const LedIndexMap& Indicators() {
  static constexpr LedIndexMap kModels5And6{0, 1, 2, 3, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo};
  static constexpr LedIndexMap kModels7And9{0, 2, 1, 3, kNo, kNo, kNo, kNo, kNo, kNo, kNo, 4, 5, 6};
  static constexpr LedIndexMap kOthers{0, 2, 1, 3, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo};
  return On({5, 6}) ? kModels5And6 : On({7, 9}) ? kModels7And9 : kOthers;
}

bool HasLed(int32_t led) {
  if (On({3})) return NumberSet{0, 8, 9, 10}.Has(led);
  if (On({6})) return NumberSet{0, 1, 2, 3, 5, 6, 7}.Has(led);
  return Entry(Indicators(), led).value_or(kAbsent) != kAbsent;
}

int32_t SendBlink(const char* name, int32_t indicator, uint32_t count, uint32_t on, uint32_t off) {
  return Call(name, indicator, static_cast<int32_t>(count * (on + off)), static_cast<int32_t>(on),
              static_cast<int32_t>(off));
}

int32_t SetLedOfModel6(int32_t led, int32_t count, int32_t on, int32_t off) {
  const int32_t indicator = Indicators()[led & ~kModel6Unblinked] | (led & kModel6Unblinked);
  if (led == kOff) TheLedBlinker().RequestStop();
  if (led == kOff || (led & kModel6Unblinked)) return Call("DSVSetIndicator", indicator, count, on, off);
  return TheLedBlinker().Start(
      {indicator, static_cast<uint32_t>(count), static_cast<uint32_t>(on), static_cast<uint32_t>(off)});
}

int32_t LedNumber(int32_t state) {
  if (On({3})) return state == kOff ? kOff : state + kModel3Offset;
  const int32_t indicator = On({7, 9}) ? state & kColourBits : state;
  const auto found = std::ranges::find(Indicators(), indicator);
  return found == Indicators().end() ? state
                                     : (state & ~indicator) | static_cast<int32_t>(found - Indicators().begin());
}

}  // namespace

int32_t SysSetLED(int32_t led, int32_t count, int32_t on_time, int32_t off_time) {
  if (!On(kAllModels)) return SYS_NOT_SUPPORTED;
  if (!HasLed(led)) return SYS_BAD_ARGUMENT;
  if (!HasEntry("DSVSetIndicator")) return SYS_NOT_SUPPORTED;

  if (On({6})) return SetLedOfModel6(led, count, on_time, off_time);
  if (On({3})) return SendBlink("DSVSetIndicator", led == kOff ? kOff : led - kModel3Offset, count, on_time, off_time);
  const uint32_t unit = On({5}) ? kLedStepMs : 1;
  return SendBlink("DSVSetIndicator", Indicators()[led], count, on_time * unit, off_time * unit);
}

int32_t SysGetLED() {
  return Ask(kAllModels, "DSVGetIndicator",
             [](int32_t state) { return LedNumber(TheLedBlinker().blinking().value_or(state)); });
}

int32_t SysPrepareLED(int32_t led, int32_t count, int32_t on_time, int32_t off_time) {
  if (!On(kWithPreparedLeds)) return SYS_NOT_SUPPORTED;
  const std::optional<int32_t> indicator = Entry(Indicators(), led);
  return indicator ? SendBlink("DSVPrepareLED", *indicator, count, on_time, off_time) : SYS_BAD_ARGUMENT;
}

int32_t SysUpdateLED(int32_t led) {
  if (!On(kWithPreparedLeds)) return SYS_NOT_SUPPORTED;
  const std::optional<int32_t> indicator = Entry(Indicators(), led);
  return indicator ? Call("DSVUpdateLED", *indicator) : SYS_BAD_ARGUMENT;
}

int32_t SysSetLEDState(int32_t led, int32_t state) { return Forward({7, 9}, "DSVSetLEDControl", led, state); }
int32_t SysGetLEDState(int32_t led) { return Forward({7, 9}, "DSVGetLEDControl", led); }
