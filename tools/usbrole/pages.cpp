/*
 * Runs the two pages of the USB applet. The status page asks the host test when it opens and again
 * on each tick of a one-second timer, until it is applied. The settings page starts from the
 * target it is given, and on applying it writes a changed choice to storage and then offers a
 * reboot.
 */
#include "tools/usbrole/pages.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/system.h"
#include "platform/ui/controls.h"
#include "tools/common/usb_target.h"

namespace usbrole {
namespace {

constexpr uint32_t kRefreshTimer = 1;
constexpr auto kRefreshPeriod = 1000ms;

}  // namespace

void StatusPage::OnInit() {
  Item(kTerminalPictureId).SetIcon(resources_.terminal_picture);
  Item(kPcPictureId).SetIcon(resources_.pc_picture);
  Item(kNetworkPictureId).SetIcon(resources_.network_picture);
  ShowStatus();
  SetTimer(kRefreshTimer, kRefreshPeriod);
}

void StatusPage::OnTimer(uint32_t /*id*/) { ShowStatus(); }

bool StatusPage::OnApply() {
  KillTimer(kRefreshTimer);
  return true;
}

void StatusPage::ShowStatus() const {
  const bool host = is_host_() != 0;
  Item(kLinkId).Show();
  Item(kNoLinkId).Hide();
  Item(kPcPictureId).Show(!host);
  Item(kNetworkPictureId).Show(host);
  Item(kStatusTextId).SetText(host ? resources_.works_as_host : resources_.works_as_device);
}

void SettingsPage::OnInit() {
  Item<ui::Button>(target_ == tools::kOtherUsbTarget ? kOtherTargetId : kUsualTargetId).SetChecked();
}

bool SettingsPage::OnApply() {
  const uint32_t chosen =
      Item<ui::Button>(kOtherTargetId).IsChecked() ? tools::kOtherUsbTarget : tools::kUsualUsbTarget;
  // Compared with what is stored now, not with target_, so a choice that is already in force
  // causes neither a write nor the reboot question.
  if (tools::StoredUsbTarget() == chosen) {
    target_ = chosen;
  } else if (tools::StoreUsbTarget(chosen)) {
    target_ = chosen;
    OfferReboot();
  } else {
    // target_ keeps its former value here, so the next sheet again shows the target that is in
    // force.
    ui::MessageBox(resources_.change_failed, resources_.name, {.icon = ui::StockIcon::kError, .topmost = true});
  }
  return true;
}

void SettingsPage::OfferReboot() const {
  const int answer =
      ui::MessageBox(resources_.reset_question, resources_.name,
                     {.icon = ui::StockIcon::kQuestion, .buttons = ui::Buttons::kYesNo, .topmost = true});
  if (answer == ui::kYes) os::ResetSystem(os::ResetKind::kReboot);
}

}  // namespace usbrole
