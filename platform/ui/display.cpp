#include "platform/ui/display.h"

#include "platform/ui/ask.h"

namespace ui {

using namespace protocol;

Orientation ScreenOrientation() {
  const Rotation rotation = AskOrEmpty(kRotation);
  return rotation == Rotation::k90 || rotation == Rotation::k270 ? Orientation::kLandscape : Orientation::kPortrait;
}

Size ScreenSize() { return ScreenOrientation() == Orientation::kLandscape ? kLandscapeScreen : kPortraitScreen; }
Rect WorkArea() { return AskOrEmpty(kWorkArea); }
bool SetRotation(Rotation rotation) { return Ask(kSetRotation, rotation); }
std::optional<Rotation> ScreenRotation() { return Ask(kRotation); }

std::optional<int32_t> DisplayEscape(uint32_t escape, uint32_t sub_code, int32_t level) {
  return Ask(kEscape, escape, sub_code, level);
}

WaitCursor::WaitCursor() { Ask(kSetWaiting, true); }
WaitCursor::~WaitCursor() { Ask(kSetWaiting, false); }

void ShowInputPanel(bool shown) { Ask(kShowInputPanel, shown); }
void Beep() { Ask(kBeep); }
void SetLamp(Lamp lamp, Color color) { Ask(kSetLamp, lamp, color); }
void SetDisplayLit(bool lit) { Ask(kSetDisplayLit, lit); }

}  // namespace ui
