// The user's LED and the six that belong to the system, through the driver "NLD1:".
#include <algorithm>
#include <array>

#include "directdsv.h"
#include "hwbridge.h"
#include "platform/devices/device.h"
#include "system/hwbridge/registry_table.h"

using namespace hwbridge;

namespace {

constexpr char16_t kDevice[] = u"NLD1:";
constexpr uint32_t kControlSet = 0x1050408;
constexpr uint32_t kControlGet = 0x105040C;
constexpr uint32_t kUserLed = 6;

// In the driver's unit of 0.1 ms.
struct Blink {
  uint32_t total;
  uint32_t on;
  uint32_t off;
};
constexpr uint32_t kUnitsPerMillisecond = 10;
constexpr uint32_t kUnitsPerStep = 625;
constexpr uint32_t kLongestPhaseSteps = 255;
constexpr uint32_t kLongestTotalSteps = 28800;
constexpr Blink kSteady{.total = kLongestTotalSteps * kUnitsPerStep, .on = 10000, .off = 0};

enum class Command : uint32_t { kOff = 0, kBlink = 2 };

struct LedDriverRecord {
  Command command;
  uint32_t led;
  uint32_t colour;
  Blink blink;
};
static_assert(sizeof(LedDriverRecord) == 24);

struct LedDriverState {
  uint32_t system_led_on[kUserLed];
  uint32_t user_led_on;
  uint32_t user_colour;
};
static_assert(sizeof(LedDriverState) == 32);

constexpr os::KeyPath kUserNoticeKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\UserNotice");
constexpr os::KeyPath kWirelessLanKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\WirelessLAN");
constexpr os::KeyPath kBluetoothKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\Bluetooth");
constexpr os::KeyPath kScanOkKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\ScanOK");
constexpr os::KeyPath kScanErrorKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\ScanError");
constexpr os::KeyPath kDiskAccessKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\DiskAccess");
constexpr os::KeyPath kAllKey = os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\All");
constexpr char16_t kDisable[] = u"Disable";

// By LED control type.
constexpr std::array kControlKeys{kBluetoothKey, kWirelessLanKey, kScanOkKey, kScanErrorKey, kAllKey};

// The driver's colours, by the user LED's code less 1.
constexpr std::array<uint32_t, 6> kUserColours{1, 0, 2, 3, 5, 4};

struct SystemLed {
  uint32_t led;
  uint32_t on_code;
  os::KeyPath key;
  bool can_be_disabled;
  bool stored_times;

  uint32_t off_code() const { return on_code + 1; }
};

constexpr std::array kSystemLeds{
    SystemLed{0, DSV_INDICATOR_USER_NOTICE, kUserNoticeKey, false, true},
    SystemLed{1, DSV_INDICATOR_WIRELESS_LAN, kWirelessLanKey, true, true},
    SystemLed{2, DSV_INDICATOR_BLUETOOTH, kBluetoothKey, true, true},
    SystemLed{3, DSV_INDICATOR_SCAN_OK, kScanOkKey, true, false},
    SystemLed{4, DSV_INDICATOR_SCAN_ERROR, kScanErrorKey, true, false},
    SystemLed{5, DSV_INDICATOR_DISK_ACCESS, kDiskAccessKey, false, false},
};

const SystemLed* FindSystemLed(uint32_t code) {
  const auto found = std::ranges::find_if(
      kSystemLeds, [&](const SystemLed& led) { return code == led.on_code || code == led.off_code(); });
  return found == kSystemLeds.end() ? nullptr : &*found;
}

bool IsDisabled(os::KeyPath key) { return ReadNumber(key, kDisable) != 0; }

// Fails for a code that names no LED, and for an LED without a colour.
int32_t Send(Command command, uint32_t code, Blink blink) {
  LedDriverRecord record{.command = command, .led = kUserLed, .blink = blink};
  if (const SystemLed* led = FindSystemLed(code)) {
    RegValueEntry colour{u"Color"};
    if (ReadRegValues(led->key, {&colour, 1}) == 0 || colour.value >= kUserColours.size()) return 0;
    record.led = led->led;
    record.colour = colour.value;
  } else if (code > kUserColours.size()) {
    return 0;
  } else if (code != DSV_INDICATOR_OFF) {
    record.colour = kUserColours[code - 1];
  }
  return os::ControlDevice(kDevice, kControlSet, os::BytesOf(record)).value;
}

std::optional<Blink> StoredBlink(os::KeyPath key) {
  RegValueEntry rows[]{{u"Time"}, {u"OnTime"}, {u"OffTime"}};
  if (ReadRegValues(key, rows) != std::size(rows)) return std::nullopt;
  return Blink{rows[0].value * kUnitsPerMillisecond, rows[1].value * kUnitsPerMillisecond,
               rows[2].value * kUnitsPerMillisecond};
}

std::optional<Blink> BlinkFromSteps(uint32_t total, uint32_t on, uint32_t off) {
  if (on > kLongestPhaseSteps || off > kLongestPhaseSteps) return std::nullopt;
  if (total == 0 && on == 0 && off == 0) return kSteady;
  return Blink{std::min(total, kLongestTotalSteps) * kUnitsPerStep, on * kUnitsPerStep, off * kUnitsPerStep};
}

}  // namespace

int32_t HwBridge_SetUserLED(uint32_t code, uint32_t total, uint32_t on, uint32_t off) {
  const SystemLed* led = FindSystemLed(code);
  if (code == DSV_INDICATOR_OFF || (led && code == led->off_code())) return HwBridge_StopUserLED(code);
  if (IsDisabled(kAllKey) || (led && led->can_be_disabled && IsDisabled(led->key))) return 1;

  const std::optional<Blink> blink = led && led->stored_times ? StoredBlink(led->key) : BlinkFromSteps(total, on, off);
  return blink ? Send(Command::kBlink, code, *blink) : 0;
}

int32_t HwBridge_StopUserLED(uint32_t code) { return Send(Command::kOff, code, {}); }

uint32_t HwBridge_GetUserLED() {
  LedDriverState state{};
  if (!os::ControlDevice(kDevice, kControlGet, {}, os::MutableBytesOf(state))) return 0;

  const auto colour = std::ranges::find(kUserColours, state.user_colour);
  uint32_t codes = state.user_led_on && colour != kUserColours.end() ? colour - kUserColours.begin() + 1 : 0;
  for (const SystemLed& led : kSystemLeds) {
    if (state.system_led_on[led.led]) codes |= led.on_code;
  }
  return codes;
}

int32_t HwBridge_SetLEDControl(uint32_t type, uint32_t disable) {
  return type < kControlKeys.size() && WriteNumber(KeyMode::kCreate, kControlKeys[type], kDisable, disable != 0);
}

uint32_t HwBridge_GetLEDControl(uint32_t type) { return type < kControlKeys.size() && IsDisabled(kControlKeys[type]); }

int32_t HwBridge_PrepareLED(uint32_t /*code*/, uint32_t /*total*/, uint32_t /*on*/, uint32_t /*off*/) { return 1; }
int32_t HwBridge_UpdateLED(uint32_t /*code*/) { return 1; }
