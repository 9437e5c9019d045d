// The sheet's four pages. They start from the settings, and hand their values back only when they are told to.
#pragma once

#include <memory>

#include "netcfg/wifisetup/layout.h"

namespace netcfg {

// The sheet sends this to each page in turn when OK is tapped, after showing the page.
inline constexpr uint32_t MSG_COLLECT_SETTINGS = 0x800A;

// The pages work on one shared Setup by reference, so the Setup must outlive them, and what one
// page collects is visible to the others at once.
class CSettingsPage : public ui::Page {
 protected:
  CSettingsPage(std::u16string_view tab, std::span<const ui::Control> controls, Setup& setup)
      : Page({.title = tab, .controls = controls}), settings_(setup.settings), flags_(setup.flags) {}

  virtual void Load() = 0;
  virtual void Collect() = 0;

  int32_t OnMessage(const ui::Message& message) override {
    if (message.number == MSG_COLLECT_SETTINGS) Collect();
    return 0;
  }

  void Check(int id, bool checked = true) const { Item<ui::Button>(id).SetChecked(checked); }
  bool IsChecked(int id) const { return Item<ui::Button>(id).IsChecked(); }

  WlanSettings& settings_;
  SetupFlags& flags_;
  OwnChanges own_;

 private:
  // Final, so that a page does its own start in Load. The focus is set first, which lets Load move
  // it elsewhere.
  void OnInit() final {
    Item(ui::kCancel).SetFocus();
    Load();
  }
};

std::unique_ptr<CSettingsPage> MakeBasicPage(Setup& setup);
std::unique_ptr<CSettingsPage> MakeIpPage(Setup& setup);
std::unique_ptr<CSettingsPage> MakeWlanPage(Setup& setup);
std::unique_ptr<CSettingsPage> MakeDetailPage(Setup& setup);

}  // namespace netcfg
