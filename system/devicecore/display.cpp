// The display with its backlight, and the touch panel.
#include "platform/ui/display.h"

#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithDisplaySwitch{7, 9};
constexpr Models kWithRotation{1, 2, 4, 7, 8, 9};

// One of the two backlight levels, read or set: by an escape, or on model 6 by its system library.
struct BacklightRequest {
  uint32_t sub_code;
  uint32_t sub_code_on_7_and_9;
  const char* entry_on_6;

  uint32_t SubCode() const { return On({7, 9}) ? sub_code_on_7_and_9 : sub_code; }
};

constexpr Models kWithBacklightEscape{1, 2, 4, 5, 7, 8, 9};
constexpr BacklightRequest kGetOnBattery{57, 20, "DSVGetBLBattery"};
constexpr BacklightRequest kSetOnBattery{58, 21, "DSVSetBLBattery"};
constexpr BacklightRequest kGetOnExternalPower{61, 30, "DSVGetBLExpower"};
constexpr BacklightRequest kSetOnExternalPower{62, 31, "DSVSetBLExpower"};
constexpr int32_t kBrightest = 8;
constexpr int32_t kBrightestOnModel5 = 2;

constexpr uint32_t kGetContrast = 0;
constexpr uint32_t kSetContrast = 1;
constexpr int32_t kHighestContrast = 15;

int32_t GetByEscape(uint32_t escape, uint32_t sub_code, int32_t* level) {
  const std::optional<int32_t> answer = ui::DisplayEscape(escape, sub_code);
  if (answer) *level = *answer;
  return answer.has_value();
}

int32_t SetByEscape(uint32_t escape, uint32_t sub_code, int32_t level) {
  ui::DisplayEscape(escape, sub_code, level);
  return SYS_SUCCESS;
}

int32_t GetBacklight(const BacklightRequest& request, int32_t* level) {
  return On(kWithBacklightEscape) ? GetByEscape(ui::kBacklightEscape, request.SubCode(), level)
                                  : Forward({6}, request.entry_on_6, level);
}

int32_t SetBacklight(const BacklightRequest& request, int32_t level) {
  return On(kWithBacklightEscape) ? SetByEscape(ui::kBacklightEscape, request.SubCode(), level)
                                  : Forward({6}, request.entry_on_6, level);
}

int32_t SwitchDisplay(bool on) {
  return On(kWithDisplaySwitch) ? Call("DSVSetDisplayPowerState", int32_t{on})
                                : Tell({5}, on ? "DSVDisplayOn" : "DSVDisplayOff");
}

}  // namespace

int32_t SysDisplayOff() { return SwitchDisplay(false); }
int32_t SysDisplayOn() { return SwitchDisplay(true); }
int32_t SysGetDisplayPowerState() { return Forward(kWithDisplaySwitch, "DSVGetDisplayPowerState"); }
int32_t SysSet180Rotate(int32_t on) { return Forward(kWithRotation, "DSVSet180Rotate", on); }
int32_t SysGet180Rotate() { return Forward(kWithRotation, "DSVGet180Rotate"); }
int32_t SysTouchPanelOn() { return Forward({7}, "DSVTouchPanelOn"); }
int32_t SysTouchPanelOff() { return Forward({7}, "DSVTouchPanelOff"); }
int32_t SysGetTouchPanelState() { return Forward({7}, "DSVGetTouchPanelState"); }

int32_t SysGetBLBattery(int32_t* level) { return GetBacklight(kGetOnBattery, level); }
int32_t SysSetBLBattery(int32_t level) { return SetBacklight(kSetOnBattery, level); }
int32_t SysGetBLExpower(int32_t* level) { return GetBacklight(kGetOnExternalPower, level); }
int32_t SysSetBLExpower(int32_t level) { return SetBacklight(kSetOnExternalPower, level); }
int32_t SysSetBLOffTime(int32_t time) { return Forward({3}, "DSVSetLCDToggleHoldTime", time); }
int32_t SysGetBLOffTime(int32_t* time) { return AskInto({3}, "DSVGetLCDToggleHoldTime", time); }

int32_t SysGetBLMaximum(int32_t* battery, int32_t* external) {
  if (!On(kWithBacklightEscape)) return Forward({6}, "DSVGetBLMaximum", battery, external);
  *battery = *external = On({5}) ? kBrightestOnModel5 : kBrightest;
  return SYS_SUCCESS;
}

int32_t SysGetContrast(int32_t* level) {
  return On({5}) ? GetByEscape(ui::kContrastEscape, kGetContrast, level) : SYS_NOT_SUPPORTED;
}

int32_t SysSetContrast(int32_t level) {
  return On({5}) ? SetByEscape(ui::kContrastEscape, kSetContrast, level) : SYS_NOT_SUPPORTED;
}

int32_t SysGetContrastMaximum(int32_t* maximum) {
  if (!On({5})) return SYS_NOT_SUPPORTED;
  *maximum = kHighestContrast;
  return SYS_SUCCESS;
}
