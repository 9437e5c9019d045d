// VolumeReset.exe: a tray icon whose menu renews the partition of a memory card.
#include <algorithm>

#include "directdsv.h"
#include "platform/shell/shell.h"
#include "platform/storage/storage_manager.h"
#include "platform/ui/ui.h"

namespace {

constexpr std::u16string_view kTitle = u"VolumeReset";
constexpr std::u16string_view kClassName = u"VOLUMERESET";

constexpr uint32_t kTrayId = 0;
constexpr uint32_t kTrayMessage = 1034;
constexpr uint32_t kRefreshIconMessage = 1124;

// These ids tie the menu's items to the cases in OnCommand.
enum : int { kCfCardId = 32775, kSdCardId = 32776, kExitId = 32777 };

constexpr ui::Point kMenuOnNarrowScreen{120, 294};
constexpr ui::Point kMenuOnWideScreen{360, 616};

constexpr ui::Icon kCardIcon{R"(
    ................
    ..KKKKKKKKKK....
    ..KBYBYBYBYBK...
    ..KBYBYBYBYBBK..
    ..KBBBBBBBBBBK..
    ..KBWWWWWWWWBK..
    ..KBWWggggWgBK..
    ..KBWgWWWWggBK..
    ..KBWgWWWgggBK..
    ..KBWgWWWWWWBK..
    ..KBWgWWWWgWBK..
    ..KBWWggggWWBK..
    ..KBWWWWWWWWBK..
    ..KBBBBBBBBBBK..
    ..KKKKKKKKKKKK..
    ................)"};

// Built anew for each opening, so it reflects the cards present at that moment. If the stores
// cannot be listed, the list is empty and neither card counts as present.
ui::Menu CardMenu() {
  const std::vector<os::StoreInfo> stores = os::ListStores().value_or({});
  const auto has = [&](std::u16string_view name) {
    return std::ranges::count(stores, name, &os::StoreInfo::name) != 0;
  };
  return {{kCfCardId, u"CF Card", has(u"PCMCIA/Compact Flash Device")},
          {kSdCardId, u"SD Card", has(u"SD Memory Card")},
          ui::MenuSeparator(),
          {kExitId, u"Exit"}};
}

class TrayWindow : public ui::Window {
 private:
  bool OnCreate() override {
    ShowIcon();
    return true;
  }

  int32_t OnMessage(const ui::Message& message) override {
    // The tray icon sends its events under the number given in ShowIcon, with the kind of event in
    // lparam.
    if (message.number == kTrayMessage && message.lparam == shell::kTrayPressed) ShowMenu();
    if (message.number == kRefreshIconMessage) ShowIcon();
    return 0;
  }

  void OnCommand(int id) override {
    switch (id) {
      case kCfCardId: DSVRenewPartition(DSV_CARD_CF); break;
      case kSdCardId: DSVRenewPartition(DSV_CARD_SD); break;
      // Destroying the window leads to OnDestroy, whose PostQuit ends the message loop and with it
      // the program.
      case kExitId: Destroy(); break;
      // ShowMenu passes on whatever TrackMenu returned, so an id that is not an item has to do
      // nothing.
      default: break;
    }
  }

  // The tray icon has gone with the window.
  void OnDestroy() override { ui::PostQuit(); }

  void ShowIcon() const {
    shell::SetTrayIcon({.window = *this, .id = kTrayId, .icon = kCardIcon, .tip = kTitle, .message = kTrayMessage});
  }

  void ShowMenu() {
    // Messages still arrive while the menu is open, so another press could come back here. The
    // exchange sets the flag and tells whether it was set before, and that second press is
    // dropped.
    if (std::exchange(menu_open_, true)) return;
    const bool narrow = ui::ScreenSize().width <= ui::kPortraitScreen.width;
    // The point is the menu's bottom left corner, so the menu extends upwards from it: from (120,
    // 294) on a screen no wider than the portrait one, otherwise from (360, 616).
    const int chosen =
        ui::TrackMenu(CardMenu(), narrow ? kMenuOnNarrowScreen : kMenuOnWideScreen, ui::MenuCorner::kBottomLeft);
    // Cleared before the command runs, because the menu has closed by then and Exit destroys the
    // window.
    menu_open_ = false;
    OnCommand(chosen);
  }

  bool menu_open_ = false;
};

}  // namespace

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  if (const ui::Handle first = ui::FindWindow(kClassName, kTitle)) {
    first.BringToFront();
    return 0;
  }
  TrayWindow window;
  if (!window.Create({.class_name = kTitle, .title = kTitle, .style = ui::kHidden})) return 0;
  return static_cast<uint32_t>(ui::RunMessageLoop());
}
