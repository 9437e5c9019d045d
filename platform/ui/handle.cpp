#include "platform/base/thread_order.h"
#include "platform/ui/ask.h"
#include "platform/ui/dispatcher.h"

namespace ui {

using namespace protocol;

bool Handle::Exists() const { return value_ != 0 && Ask(kExists, value_); }
bool Handle::Destroy() const { return Ask(kDestroy, value_); }
uint32_t Handle::FindItem(int id) const { return AskOrEmpty(kFindItem, value_, id); }
uint32_t Handle::AddControl(const Control& control) const { return AskOrEmpty(kAddControl, value_, Flatten(control)); }

std::u16string Handle::Text() const { return AskOrEmpty(kText, value_); }
bool Handle::SetText(std::u16string_view text) const { return Ask(kSetText, value_, std::u16string(text)); }
bool Handle::SetIcon(Icon icon, Icon pressed) const { return Ask(kSetIcon, value_, Flatten(icon), Flatten(pressed)); }
bool Handle::SetFont(Font font) const { return Ask(kSetFont, value_, font); }
bool Handle::SetColors(Color text, Color background) const { return Ask(kSetColors, value_, text, background); }

bool Handle::Show(bool shown) const { return Ask(kShow, value_, shown); }
bool Handle::IsVisible() const { return AskOrEmpty(kIsVisible, value_); }
bool Handle::Enable(bool enabled) const { return Ask(kEnable, value_, enabled); }
bool Handle::SetFocus() const { return Ask(kSetFocus, value_); }

Rect Handle::Bounds() const { return AskOrEmpty(kBounds, value_); }
Size Handle::ClientSize() const { return AskOrEmpty(kClientOnScreen, value_).Extent(); }
bool Handle::Move(Rect bounds) const { return Ask(kMove, value_, bounds); }
bool Handle::Place(Rect bounds, Orientation orientation) const { return Ask(kPlace, value_, bounds, orientation); }
bool Handle::Resize(Size client_size) const { return Ask(kResize, value_, client_size); }

bool Handle::BringToFront() const { return Ask(kBringToFront, value_); }
bool Handle::SetTopmost(bool topmost) const { return Ask(kSetTopmost, value_, topmost); }
bool Handle::Invalidate(Rect area, bool erase) const { return Ask(kInvalidate, value_, area, erase); }

bool Handle::Post(Message message) const {
  os::NoteSending(os::Passage::kWindowMessage, value_);
  return Ask(kPost, value_, message);
}
int32_t Handle::Send(Message message) const { return Dispatcher::OfThisThread().Send(*this, message); }

bool Handle::SetTimer(uint32_t id, std::chrono::milliseconds period) const {
  const std::shared_ptr<TimerList> timers = Dispatcher::TimersOf(*this);
  if (!timers) {
    os::SetLastError(os::Error::kInvalidWindow);
    return false;
  }
  timers->Set({value_, id}, period);
  return true;
}

bool Handle::KillTimer(uint32_t id) const {
  const std::shared_ptr<TimerList> timers = Dispatcher::TimersOf(*this);
  if (timers && timers->Kill({value_, id})) return true;
  os::SetLastError(timers ? os::Error::kInvalidParameter : os::Error::kInvalidWindow);
  return false;
}

Handle FindWindow(std::u16string_view class_name, std::u16string_view title) {
  return Handle(AskOrEmpty(kFindWindow, Text(class_name), Text(title)));
}

Handle ForegroundWindow() { return Handle(AskOrEmpty(kForegroundWindow)); }
bool Broadcast(Message message) { return Ask(kBroadcast, message); }
uint32_t RegisterMessage(std::u16string_view name) { return AskOrEmpty(kRegisterMessage, Text(name)); }

}  // namespace ui
