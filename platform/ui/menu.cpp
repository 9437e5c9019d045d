#include "platform/ui/menu.h"

#include "platform/ui/ask.h"
#include "platform/ui/dispatcher.h"

namespace ui {

using namespace protocol;
using std::u16string;
using std::u16string_view;

MenuItem Submenu(u16string_view text, Menu items) { return {.text = u16string(text), .submenu = std::move(items)}; }

int TrackMenu(const Menu& menu, Point at, MenuCorner corner) {
  const std::optional<uint32_t> ticket = Ask(kOpenMenu, menu, at, corner);
  if (!ticket) return 0;
  const std::optional<int> choice = Dispatcher::OfThisThread().AwaitMenuChoice(*ticket);
  if (!choice) Ask(kCloseMenu);
  return choice.value_or(0);
}

bool CommandBar::SetMenu(const Menu& menu) const { return Ask(kSetMenu, Value(), menu); }
bool CommandBar::EnableMenuItem(int id, bool enabled) const { return Ask(kEnableMenuItem, Value(), id, enabled); }
bool CommandBar::CheckMenuItem(int id, bool checked) const { return Ask(kCheckMenuItem, Value(), id, checked); }
bool CommandBar::AddAdornments(Style buttons) const { return Ask(kAddAdornments, Value(), buttons); }

bool CommandBar::AddTools(std::span<const Tool> tools) const {
  std::vector<ToolSpec> specs;
  for (const Tool& tool : tools) {
    specs.push_back({tool.id, Flatten(tool.icon), u16string(tool.tip), u16string(tool.text), tool.stretch});
  }
  return Ask(kAddTools, Value(), specs);
}

bool StatusBar::SetParts(std::span<const int> widths) const {
  return Ask(kSetStatusParts, Value(), {widths.begin(), widths.end()});
}
bool StatusBar::SetPartText(int part, u16string_view text) const {
  return Ask(kSetStatusText, Value(), part, u16string(text));
}

}  // namespace ui
