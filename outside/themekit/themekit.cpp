#include "outside/themekit/themekit.h"

#include <iterator>

namespace {

struct Theme {
  ui::Color text;
  ui::Color face;
};

constexpr Theme kThemes[] = {
    {ui::kBlack, ui::Color{0xD8D8D8}}, {ui::kWhite, ui::Color{0xB03830}}, {ui::kBlack, ui::Color{0xF0A048}},
    {ui::kWhite, ui::Color{0x3868B0}}, {ui::kWhite, ui::Color{0x388848}}, {ui::kBlack, ui::Color{0xE8D060}},
    {ui::kWhite, ui::Color{0x7850A0}}, {ui::kWhite, ui::Color{0x288088}}, {ui::kWhite, ui::Color{0x505860}},
    {ui::kBlack, ui::Color{0xB8CCE4}},
};

}  // namespace

bool CThemeKitButton::Create(ui::Handle parent, int id, std::u16string_view text, ui::Rect bounds, ui::Style style) {
  *this = parent.Add<CThemeKitButton>({ui::kButton, id, text, bounds, style});
  return static_cast<bool>(*this);
}

bool CThemeKitButton::SetColor(int color) const {
  return color >= 0 && color < std::ssize(kThemes) && SetColors(kThemes[color].text, kThemes[color].face);
}
