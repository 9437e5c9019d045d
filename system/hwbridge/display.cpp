// The display and the touch panel.
#include "platform/ui/display.h"

#include "hwbridge.h"
#include "sharedregions.h"
#include "system/hwbridge/bridge.h"

using namespace hwbridge;

namespace {

constexpr char16_t kDisplay[] = u"{EB91C7C9-8BF6-4a2d-9AB8-69724EED97D1}\\ddi";
constexpr os::Register32 kTouchPanelOff{TouchModeWord};

int32_t SetTouchPanelOff(bool off) {
  const Bridge& bridge = TheBridge();
  bridge.shared_page.Write(kTouchPanelOff, off);
  if (bridge.touch_mode_changed) bridge.touch_mode_changed->Set();
  return 1;
}

}  // namespace

int32_t HwBridge_SetDisplayPowerState(uint32_t on) { return SwitchDevicePower(kDisplay, on != 0); }
int32_t HwBridge_GetDisplayPowerState(uint32_t* on) { return QueryDevicePower(kDisplay, on); }

int32_t HwBridge_Set180Rotate(uint32_t on) { return ui::SetRotation(on ? ui::Rotation::k180 : ui::Rotation::k0); }

int32_t HwBridge_Get180Rotate(uint32_t* on) {
  const std::optional<ui::Rotation> rotation = ui::ScreenRotation();
  if (rotation) *on = rotation == ui::Rotation::k180;
  return rotation.has_value();
}

int32_t HwBridge_TouchPanelOn() { return SetTouchPanelOff(false); }
int32_t HwBridge_TouchPanelOff() { return SetTouchPanelOff(true); }
uint32_t HwBridge_GetTouchPanelMode() { return TheBridge().shared_page.Read(kTouchPanelOff); }
