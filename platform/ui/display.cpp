// The display as a whole, the keys and the clipboard.
#include "platform/power/power.h"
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

bool IsKeyDown(Key key) { return AskOrEmpty(kIsKeyDown, key); }

bool InjectKey(Key key, bool down) {
  if (down) os::ResetIdleTimer();
  return key == Key::kNone || Ask(kInjectKey, key, down);
}

bool InjectText(std::u16string_view text) { return Ask(kInjectText, Text(text)); }

bool SetClipboardText(std::u16string_view text) { return Ask(kSetClipboard, Text(text)); }
std::optional<std::u16string> ClipboardText() { return AskOrEmpty(kClipboard); }

}  // namespace ui
