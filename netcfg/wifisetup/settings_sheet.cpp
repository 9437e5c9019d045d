// The sheet, and the way from its OK to a written file and a reset.
#include "netcfg/wifisetup/settings_sheet.h"

#include <utility>

#include "devicecore.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/common/icons.h"
#include "netcfg/wifisetup/model/settings_file.h"
#include "netcfg/wifisetup/pages.h"

namespace netcfg {
namespace {

// A row's three buttons have consecutive ids: delete, keep, save.
struct ChoiceRow {
  std::u16string_view label;
  int delete_id;
  // Pointing to the member lets one loop in the dialog serve all the groups.
  GroupChoice GroupChoices::*choice;

  constexpr int keep_id() const { return delete_id + 1; }
  constexpr int save_id() const { return delete_id + 2; }
};

// The ids lie three apart, one for each button: the first row uses 1062 to delete, 1063 to keep
// and 1064 to save.
constexpr ChoiceRow kChoiceRows[] = {
    {u"基本設定", 1062, &GroupChoices::network},
    {u"IP設定", 1065, &GroupChoices::tcpip},
    {u"WLAN/詳細設定", 1068, &GroupChoices::wlan},
};

constexpr ClientSizes kOptionsSizes{{238, 256}, {318, 184}};

constexpr auto kOptionsControls = [] {
  // One text, four controls a row and three at the end: 1 + 4 * 3 + 3 = 16. Filling in more than
  // that fails to compile, because the array is built in a constant expression.
  std::array<ui::Control, 1 + 4 * std::size(kChoiceRows) + 3> controls{};
  auto next = controls.begin();
  *next++ = {ui::kLabel,
             ui::kNoId,
             u"保存: 選択した設定をiniファイルに上書きする。\n削除: 選択した設定をiniファイルから削除する。\n"
             u"無視: 現在のiniファイルの有効設定を維持する。",
             {4, 4, 234, 92},
             ui::kMultiLine,
             {4, 4, 314, 50}};
  for (Line line{98, 56}; const ChoiceRow& row : kChoiceRows) {
    *next++ = Label(line, 4, 98, row.label);
    *next++ = On(line, 98, 143, ui::kRadio, row.save_id(), u"保存");
    *next++ = On(line, 144, 189, ui::kRadio, row.delete_id, u"削除");
    *next++ = On(line, 190, 235, ui::kRadio, row.keep_id(), u"無視");
    // Each row lies 20 lower in both orientations, so portrait rows start at 98, 118 and 138.
    line = {line.portrait_top + 20, line.landscape_top + 20};
  }
  *next++ = Label({162, 120, 60}, 4, 234,
                  u"続ける場合は「OK」ボタン、設定画面に戻る\n場合は「キャンセル」ボタンをタップしてください。");
  *next++ = OkButton(kOptionsSizes);
  *next++ = CancelButton(kOptionsSizes);
  return controls;
}();

class CSaveOptionsDlg : public ui::Dialog {
 public:
  CSaveOptionsDlg() : Dialog(DialogForm(u"iniファイル保存オプション", kOptionsSizes, kOptionsControls)) {}

  GroupChoices choices() const { return choices_; }

 private:
  void OnInit() override {
    // Choices change only in OnCommand, so the buttons checked here must agree with the default
    // values of GroupChoices, which are to save.
    for (const ChoiceRow& row : kChoiceRows) Item<ui::Button>(row.save_id()).SetChecked();
  }

  void OnCommand(int id) override {
    for (const ChoiceRow& row : kChoiceRows) {
      if (id == row.delete_id) choices_.*row.choice = GroupChoice::kDelete;
      if (id == row.keep_id()) choices_.*row.choice = GroupChoice::kKeep;
      if (id == row.save_id()) choices_.*row.choice = GroupChoice::kSave;
    }
  }

  GroupChoices choices_;
};

// The order matters when several flags are set, as CheckKey reports only the first it finds.
constexpr std::pair<bool SetupFlags::*, std::u16string_view> kKeyFaults[] = {
    {&SetupFlags::wep_key_length_invalid, u"無効なWEPキー長。"},
    {&SetupFlags::wep_key_too_short,
     u"WEPキーが短すぎます。\nキー長として１２８ビットを選択している場合は２６桁の１６進数、"
     u"６４ビットを選択している場合は１０桁の１６進数を入力して下さい。"},
    {&SetupFlags::psk_too_short,
     u"キーが短すぎます。\n８～６３文字のASCII文字、または６４桁の１６進数を入力して下さい。"},
};

bool Confirm(std::u16string_view question, std::u16string_view caption = kProgramName,
             ui::StockIcon icon = ui::StockIcon::kNone) {
  return ui::MessageBox(question, caption, {.icon = icon, .buttons = ui::Buttons::kYesNo}) == ui::kYes;
}

void WriteUseNetui(bool use) { os::WriteDword(kAppletKey, u"useNetui", use).Ignore(); }

// These are positions in the page list that RunSettingsSheet builds, so both must change together.
enum PageIndex : int { kBasicPage, kIpPage, kWlanPage, kDetailPage };

// OnOk collects the pages, asks what to save, writes the file and offers a reset. Returning
// without End keeps the sheet open, which is how a refusal or a cancelled question leads back to
// the settings.
class CSettingsSheet : public ui::PropertySheet {
 public:
  CSettingsSheet(Setup& setup, const std::vector<ui::Page*>& pages)
      : PropertySheet({.title = kProgramName, .icon = kAntennaIcon}, pages,
                      setup.flags.netui_only ? kDetailPage : kIpPage),
        setup_(setup),
        settings_pages_(pages) {}

 private:
  void OnOk() override {
    CollectPages();
    // Read only after collecting, because the pages can change the flags.
    const bool netui_only = setup_.flags.netui_only;
    const std::optional<GroupChoices> choices = netui_only ? ConfirmNetuiOnly() : AskWhatToSave();
    if (!choices) return;

    // After a failure, Yes goes back to the sheet and No closes it. The reset is offered only
    // after a save that changed the file, and not when everything is handed to NetUI.
    if (WriteSettingsFile(setup_, *choices) != WriteResult::kDone) {
      if (Confirm(u"iniファイル書き込みに失敗しました。設定画面に戻りますか？", u"エラー", ui::StockIcon::kWarning))
        return;
    } else if (!netui_only && !choices->KeepEverything() &&
               Confirm(u"iniファイルへの変更を有効にするためにはリセットが必要です。\n今すぐリセットしますか？")) {
      SysSoftReset();
      return;
    }
    End(ui::kOk);
  }

  // A page has no window until it has been shown.
  void CollectPages() {
    const int current = CurrentPage();
    // Showing a page for the first time runs its Load, so a page the user never opened hands back
    // the values it has just loaded.
    for (int index = kBasicPage; index <= kDetailPage; ++index) {
      ShowPage(index);
      settings_pages_[index]->Send({MSG_COLLECT_SETTINGS});
    }
    ShowPage(current);
  }

  std::optional<GroupChoices> ConfirmNetuiOnly() {
    if (!Confirm(u"NetUIが無線LAN管理ツールとして設定されます。iniファイルから他の設定は削除されます。\n"
                 u"続けるには「はい」中断するには「いいえ」をタップして下さい。")) {
      ShowPage(kDetailPage);
      return std::nullopt;
    }
    WriteUseNetui(true);
    // The WLAN group stays at its default, which is to save, so the file ends up with the title
    // and the tool's name only.
    return GroupChoices{.network = GroupChoice::kDelete, .tcpip = GroupChoice::kDelete};
  }

  std::optional<GroupChoices> AskWhatToSave() {
    CSaveOptionsDlg options;
    if (options.Run(*this) != ui::kOk) return std::nullopt;
    const GroupChoices choices = options.choices();
    // The key matters only when its group is saved. A key that is too short therefore does not
    // stop the user from deleting or keeping that group.
    if (choices.network == GroupChoice::kSave && !CheckKey()) return std::nullopt;
    if (choices.wlan == GroupChoice::kSave) WriteUseNetui(setup_.flags.use_netui_choice);
    return choices;
  }

  bool CheckKey() {
    for (const auto& [flag, message] : kKeyFaults) {
      // Reading a flag also clears it, so the warning comes again on the next OK only if
      // collecting the pages sets the flag again.
      if (!std::exchange(setup_.flags.*flag, false)) continue;
      ShowPage(kBasicPage);
      Warn(message, kInvalidInput);
      return false;
    }
    return true;
  }

  Setup& setup_;
  const std::vector<ui::Page*> settings_pages_;
};

}  // namespace

bool RunSettingsSheet() {
  // Declared first so that it is destroyed last: the pages and the sheet hold references to it.
  Setup setup = LoadSetup();
  const auto basic = MakeBasicPage(setup);
  const auto ip = MakeIpPage(setup);
  const auto wlan = MakeWlanPage(setup);
  const auto detail = MakeDetailPage(setup);
  return CSettingsSheet(setup, {basic.get(), ip.get(), wlan.get(), detail.get()}).Run() == ui::kOk;
}

}  // namespace netcfg
