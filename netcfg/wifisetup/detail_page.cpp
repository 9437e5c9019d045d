// The choice of tools, what the basic page may offer, the file's comment, and the way to the advanced settings.
#include <utility>

#include "netcfg/wifisetup/dialogs.h"
#include "netcfg/wifisetup/pages.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

// Chooses the WLAN tool, sets what the basic page may offer, edits the file's comment and opens
// the advanced settings. The permission flags change at the click, and the basic page applies them
// when it is entered. The tool and the comment wait in their controls until Collect.
enum : int {
  kAllAuthId = 1007,
  kAdhocId = 1020,
  kAdvancedId = 1045,
  kOwnToolsId = 1062,
  kNetuiStatusId = 1063,
  kNetuiOnlyId = 1064,
  kCommentId = 1099,
  kVersionId = 1135,
};

constexpr Line kToolsTop{4, 1}, kOwnToolsLine{22, 16}, kNetuiStatusLine{42, 32}, kNetuiOnlyLine{62, 48};
constexpr Line kToolsBottom{86, 68}, kAdhocLine{92, 71}, kAllAuthLine{112, 89};
constexpr Line kCommentLabelLine{136, 108}, kCommentLine{154, 124, 20}, kButtonLine{184, 149, 20};

constexpr ui::Control kControls[] = {
    Group(kToolsTop, kToolsBottom, u"無線LAN状態表示/管理ツール"),
    On(kOwnToolsLine, 10, 230, ui::kRadio, kOwnToolsId, u"AirProbe    / WifiSetup"),
    On(kNetuiStatusLine, 10, 230, ui::kRadio, kNetuiStatusId, u"NetUI          / WifiSetup"),
    On(kNetuiOnlyLine, 10, 230, ui::kRadio, kNetuiOnlyId, u"NetUI          / NetUI"),
    On(kAdhocLine, 4, 236, ui::kCheckBox, kAdhocId, u"アドホック設定を有効にする。"),
    On(kAllAuthLine, 4, 236, ui::kCheckBox, kAllAuthId, u"すべての認証設定を有効にする。"),
    Label(kCommentLabelLine, 4, 236, u"WifiSetup コメント:"),
    On(kCommentLine, 4, 236, ui::kEdit, kCommentId),
    On(kButtonLine, 4, 116, ui::kButton, kAdvancedId, u"高度な設定"),
    On(kButtonLine, 124, 236, ui::kButton, kVersionId, u"バージョン"),
    OkButton(kPageSizes),
    CancelButton(kPageSizes),
};

constexpr std::u16string_view kNetuiOnlyComment = u"WifiSetup is used only to set NETUI as WLAN configuration tool";

class CPage4 : public CSettingsPage {
 public:
  explicit CPage4(Setup& setup) : CSettingsPage(u"詳細設定", kControls, setup) {}

 private:
  void Load() override {
    const bool netui = os::EqualsNoCase(settings_.wlan.tool, kNetuiTool);
    // Any tool name other than NetUI's counts as the own tools; netui_only matters only when the
    // tool is NetUI.
    Check(!netui ? kOwnToolsId : flags_.netui_only ? kNetuiOnlyId : kNetuiStatusId);
    Item<ui::Edit>(kCommentId).SetLimit(kLongestFreeText);
    Item(kCommentId).SetText(os::FromMultibyte(settings_.wlan.comment));
  }

  // A search may have allowed ad hoc networks meanwhile.
  void OnEnter() override {
    Check(kAdhocId, flags_.adhoc_allowed);
    Check(kAllAuthId, flags_.all_auth_allowed);
  }

  void Collect() override {
    // True for both NetUI choices. Which of the two it is stands in netui_only, kept up to date by
    // OnCommand.
    flags_.use_netui_choice = !IsChecked(kOwnToolsId);
    settings_.wlan.tool = flags_.use_netui_choice ? kNetuiTool : kOwnTool;
    // With NetUI only, the fixed text replaces the user's comment in the settings, while the entry
    // on the page keeps what was typed.
    settings_.wlan.comment =
        FitField(flags_.netui_only ? std::u16string(kNetuiOnlyComment) : Item(kCommentId).Text(), kLongestFreeText);
    // Runs at each Collect, so the advanced values are repaired even if their dialog was never
    // opened.
    RepairAdvancedSettings(settings_);
  }

  void OnCommand(int id) override {
    switch (id) {
      case kOwnToolsId:
      case kNetuiStatusId: flags_.netui_only = false; break;
      case kNetuiOnlyId:
        // The exchange returns the previous value, so the warning appears when the choice is first
        // made and not on another click on the same button.
        if (std::exchange(flags_.netui_only, true)) break;
        Warn(u"NetUIが無線LAN管理ツールとして設定されます。\niniファイルから他の設定は削除されます。", kProgramName);
        break;
      case kAdhocId: flags_.adhoc_allowed = IsChecked(id); break;
      case kAllAuthId: flags_.all_auth_allowed = IsChecked(id); break;
      // Writes into the settings when that dialog ends with OK, without waiting for this page's
      // Collect.
      case kAdvancedId: EditAdvancedSettings(settings_); break;
      case kVersionId: ui::MessageBox(u"WifiSetup Ver.2.00", u"バージョン情報"); break;
      default: break;
    }
  }
};

}  // namespace

std::unique_ptr<CSettingsPage> MakeDetailPage(Setup& setup) { return std::make_unique<CPage4>(setup); }

}  // namespace netcfg
