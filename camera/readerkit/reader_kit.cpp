#include "camera/readerkit/reader_kit.h"

#include <algorithm>

#include "outside/eeprom/reader.h"
#include "photohal.h"
#include "platform/registry/registry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/display.h"

namespace reader {
namespace {

constexpr auto kImagerKey = os::CurrentUser(u"Software\\VANTO\\Imager");
constexpr uint8_t kImagerFitted = 0x10;
constexpr int kLongestSideOfASmallScreen = 480;

}  // namespace

bool Preference::IsOn() const { return os::ReadDword(kImagerKey, value_name).value_or(on_by_default) == 1; }

void Preference::Set(bool on, ui::Handle owner) const {
  if (!os::WriteDword(kImagerKey, value_name, on)) Warn(u"RegSetValueEx failed.", failure_title, owner);
}

bool CheckImagerFitted(std::u16string_view program_name) {
  uint8_t fittings[4] = {};
  if (!eeprom::LoadAndRead(eeprom::kFittings, fittings)) return false;
  const bool fitted = fittings[3] & kImagerFitted;
  if (!fitted) Warn(u"このアプリケーションは、この本体モデルでは、実行できません。", program_name);
  return fitted;
}

int32_t PreviewSizeCode() {
  const ui::Size screen = ui::ScreenSize();
  return std::max(screen.width, screen.height) > kLongestSideOfASmallScreen ? CAM_SIZE_426X320 : CAM_SIZE_213X160;
}

void Warn(std::u16string_view text, std::u16string_view title, ui::Handle owner) {
  ui::MessageBox(text, title, {.icon = ui::StockIcon::kWarning, .topmost = true, .owner = owner});
}

}  // namespace reader
