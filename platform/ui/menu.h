// Menus, and the bars at the top and bottom of a window.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/handle.h"

namespace ui {

// A command, a submenu, or (without a text) a separator. An "&" in the text is not shown.
//
//   const ui::Menu menu{ui::Submenu(u"ﾌｧｲﾙ", {{kSendId, u"送信"}, ui::MenuSeparator(), {kCloseId, u"閉じる"}})};
struct MenuItem {
  int id = 0;
  std::u16string text = {};
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItem> submenu = {};
};
using Menu = std::vector<MenuItem>;

MenuItem Submenu(std::u16string_view text, Menu items);
inline MenuItem MenuSeparator() { return {}; }

// Which corner of a pop-up lies at the given point.
enum class MenuCorner : uint8_t { kTopLeft, kBottomLeft };

// Opens a pop-up menu at a screen point, moved as far as it takes to fit, and dispatches messages until it closes.
// Returns the id of the chosen item, or 0. No command is given.
int TrackMenu(const Menu& menu, Point at, MenuCorner corner = MenuCorner::kTopLeft);

// From left to right: its menus, its buttons, and at the far end its adornments. All give commands to the window.
// Bands are command bars with the style kBand, one below the other; a kCommandBands control may hold them.
class CommandBar : public Handle {
 public:
  using Handle::Handle;

  // Without an id, a separator.
  struct Tool {
    int id = 0;
    Icon icon = {};
    std::u16string_view tip = {};  // shown by a tap and hold
    std::u16string_view text = {};
    bool stretch = false;  // takes the width that is left
  };

  // Each entry of `menu` is a Submenu. Replaces the menus that the bar had.
  bool SetMenu(const Menu& menu) const;
  bool EnableMenuItem(int id, bool enabled) const;
  bool CheckMenuItem(int id, bool checked) const;

  // Each tool becomes a button that Item finds: it can be hidden or disabled, and given another icon or text.
  bool AddTools(std::span<const Tool> tools) const;

  // A close button, which gives OnClose to the bar's window; kOkButton and kHelpButton add those too.
  bool AddAdornments(Style buttons = kPlain) const;
};

// Text() and SetText are those of its first part.
class StatusBar : public Handle {
 public:
  using Handle::Handle;

  // The widths of the parts from the second on. The first takes what is left, in either orientation.
  bool SetParts(std::span<const int> widths) const;
  bool SetPartText(int part, std::u16string_view text) const;
};

}  // namespace ui
