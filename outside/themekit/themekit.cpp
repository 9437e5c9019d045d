/*
 * Creates push buttons and colours them by number, each number picking a pair of text and face
 * colours from a fixed table.
 */
#include "outside/themekit/themekit.h"

#include <iterator>

namespace {

struct Theme {
  ui::Color text;
  ui::Color face;
};

// The button's shading lightens the dark faces a good deal.
constexpr Theme kThemes[] = {
    {ui::kBlack, ui::Color{0xD8D8D8}}, {ui::kWhite, ui::Color{0x801810}}, {ui::kBlack, ui::Color{0xF0A048}},
    {ui::kWhite, ui::Color{0x103C88}}, {ui::kWhite, ui::Color{0x105C20}}, {ui::kBlack, ui::Color{0xE8D060}},
    {ui::kWhite, ui::Color{0x502080}}, {ui::kWhite, ui::Color{0x085058}}, {ui::kWhite, ui::Color{0x30363C}},
    {ui::kBlack, ui::Color{0xB8CCE4}},
};

}  // namespace

bool CThemeKitButton::Create(ui::Handle parent, int id, std::u16string_view text, ui::Rect bounds, ui::Style style) {
  *this = parent.Add<CThemeKitButton>({ui::kButton, id, text, bounds, style});
  return static_cast<bool>(*this);
}

bool CThemeKitButton::SetColor(int color) const {
  // The range is checked before the table is touched: 9 picks the last of the ten pairs, while -1
  // and 10 give false.
  return color >= 0 && color < std::ssize(kThemes) && SetColors(kThemes[color].text, kThemes[color].face);
}
