#include "platform/ui/keyboard.h"

#include "platform/power/power.h"
#include "platform/ui/ask.h"

namespace ui {

using namespace protocol;

bool IsKeyDown(Key key) { return AskOrEmpty(kIsKeyDown, key); }

bool InjectKey(Key key, bool down) {
  if (down) os::ResetIdleTimer();
  return key == Key::kNone || Ask(kInjectKey, key, down);
}

bool InjectText(std::u16string_view text) { return Ask(kInjectText, Text(text)); }

bool SetClipboardText(std::u16string_view text) { return Ask(kSetClipboard, Text(text)); }
std::optional<std::u16string> ClipboardText() { return AskOrEmpty(kClipboard); }

}  // namespace ui
