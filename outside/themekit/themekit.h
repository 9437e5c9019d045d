// ThemeKit: push buttons in the maker's colours.
#pragma once

#include <string_view>

#include "platform/ui/controls.h"

// It shows its text, or the images given with FormKit::SetControlImage, and looks pressed while it is checked.
// A plain button from a table can be themed too: Item<CThemeKitButton>(kSendId).SetColor(3).
class CThemeKitButton : public ui::Button {
 public:
  using Button::Button;

  bool Create(ui::Handle parent, int id, std::u16string_view text, ui::Rect bounds, ui::Style style = ui::kPlain);

  // 0 silver, 1 red, 2 orange, 3 blue, 4 green, 5 yellow, 6 violet, 7 teal, 8 graphite, 9 pale blue.
  // False for any other number.
  bool SetColor(int color) const;
};
