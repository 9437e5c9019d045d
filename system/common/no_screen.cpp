// The screen's calls on a unit that has no screen process: each fails.
#include "platform/ui/dialog.h"
#include "platform/ui/display.h"
#include "platform/ui/keyboard.h"

namespace ui {

bool SetRotation(Rotation) { return false; }
std::optional<Rotation> ScreenRotation() { return std::nullopt; }
std::optional<int32_t> DisplayEscape(uint32_t, uint32_t, int32_t) { return std::nullopt; }
void SetLamp(Lamp, Color) {}
void SetDisplayLit(bool) {}
bool InjectKey(Key, bool) { return false; }
bool Broadcast(Message) { return false; }
int MessageBox(std::u16string_view, std::u16string_view, const MessageBoxOptions&) { return Dialog::kFailed; }

}  // namespace ui
