#include "apps/unitclone/main_window.h"

#include "apps/unitclone/icons.h"
#include "apps/unitclone/jobs.h"
#include "apps/unitclone/progress_dialog.h"
#include "devicecore.h"
#include "outside/themekit/themekit.h"
#include "platform/base/scope_exit.h"
#include "platform/kernel/process.h"

namespace unitclone {
namespace {

constexpr std::u16string_view kTitle = u"UnitClone";

enum Id {
  kCommandBarId = 1001,
  kSendId = 4001,
  kReceiveId = 4003,
  kCloseRequestId = 4020,
  kCloseId,
  kVersionId,
  kSendPictureId = 4043,
  kReceivePictureId,
  kSendTextId,
  kReceiveTextId,
  kRamDiskId = 4100,
  kFlashDiskId,
  kDateTimeId,
  kRegAllId,
  kRegUserId,
  kRegSystemId,
  kDatabasesId,
};

constexpr std::u16string_view kSendInstructions = u"送信する項目を選択して\n送信開始ボタンを押してください。";
constexpr std::u16string_view kReceiveInstructions = u"受信開始ボタンを押してください。";

constexpr ui::Control kControls[] = {
    {ui::kImage, kSendPictureId, u"", {16, 65, 48, 97}, ui::kPlain, {17, 26, 49, 58}},
    {ui::kLabel, kSendTextId, kSendInstructions, {54, 68, 220, 100}, ui::kPlain, {55, 29, 221, 61}},
    {ui::kCheckBox, kRamDiskId, u"ﾗﾑﾃﾞｨｽｸ", {16, 100, 120, 118}, ui::kPlain, {52, 61, 156, 79}},
    {ui::kCheckBox, kFlashDiskId, u"ﾌﾗｯｼｭﾃﾞｨｽｸ", {16, 118, 120, 136}, ui::kPlain, {52, 79, 156, 97}},
    {ui::kCheckBox, kDateTimeId, u"日付時刻", {16, 154, 120, 172}, ui::kPlain, {52, 115, 156, 133}},
    {ui::kCheckBox, kRegAllId, u"Reg.ALL", {124, 100, 228, 118}, ui::kPlain, {160, 61, 264, 79}},
    {ui::kCheckBox, kRegUserId, u"Reg.User", {124, 118, 228, 136}, ui::kPlain, {160, 79, 264, 97}},
    {ui::kCheckBox, kRegSystemId, u"Reg.System", {124, 136, 228, 154}, ui::kPlain, {160, 97, 264, 115}},
    {ui::kCheckBox, kDatabasesId, u"DataBase", {124, 154, 228, 172}, ui::kPlain, {160, 115, 264, 133}},
    {ui::kButton, kSendId, u"送信開始", {56, 175, 184, 199}, ui::kPlain, {74, 136, 246, 160}},
    {ui::kSeparator, ui::kNoId, u"", {8, 201, 232, 202}, ui::kPlain, {8, 162, 312, 163}},
    {ui::kImage, kReceivePictureId, u"", {16, 204, 48, 236}, ui::kPlain, {17, 165, 49, 197}},
    {ui::kLabel, kReceiveTextId, kReceiveInstructions, {54, 205, 220, 221}, ui::kPlain, {55, 166, 221, 182}},
    {ui::kButton, kReceiveId, u"受信開始", {56, 227, 184, 251}, ui::kPlain, {74, 188, 246, 212}},
};

constexpr ui::Form kForm{.class_name = u"UnitClone",
                         .title = kTitle,
                         .controls = kControls,
                         .background = ui::Color{0xE5E5E5},
                         .icon = kProgramIcon};

constexpr ui::Accelerator kAccelerators[] = {{ui::Key{'Q'}, {.control = true}, kCloseRequestId}};
constexpr ui::Font kBaseFont{.height = 12};
// In the base font the instructions would not fit their rectangles.
constexpr ui::Font kInstructionFont{.height = 10};
constexpr int kButtonColor = 3;

struct CheckBox {
  int id;
  Item item;
};

constexpr CheckBox kCheckBoxes[] = {
    {kRamDiskId, Item::kRamDisk},     {kFlashDiskId, Item::kFlashDisk}, {kDateTimeId, Item::kDateTime},
    {kRegAllId, Item::kRegAll},       {kRegUserId, Item::kRegUser},     {kRegSystemId, Item::kRegSystem},
    {kDatabasesId, Item::kDatabases},
};

ui::Menu MainMenu() {
  return {ui::Submenu(u"ﾌｧｲﾙ", {{kSendId, u"送信"}, {kReceiveId, u"受信"}, {kCloseId, u"閉じる"}}),
          ui::Submenu(u"表示", {{kVersionId, u"ﾊﾞｰｼﾞｮﾝ情報"}})};
}

}  // namespace

ui::Handle MainWindow::FindRunning() { return ui::FindWindow(u"WCE_UnitClone"); }

bool MainWindow::Open() { return CreateFrame(kForm); }

bool MainWindow::OnCreate() {
  const ui::CommandBar bar = CommandBar_CreateForBase(*this, kCommandBarId);
  if (!bar.SetMenu(MainMenu()) || !bar.AddAdornments()) return false;
  SetAccelerators(kAccelerators);
  for (const auto orientation : {ui::Orientation::kPortrait, ui::Orientation::kLandscape}) {
    SetBaseFont(kBaseFont, orientation);
    SetControlImage(Item(kSendPictureId), kSendPicture, {}, orientation);
    SetControlImage(Item(kReceivePictureId), kReceivePicture, {}, orientation);
  }
  for (const int id : {kSendTextId, kReceiveTextId}) Item(id).SetFont(kInstructionFont);
  for (const int id : {kSendId, kReceiveId}) {
    Item<CThemeKitButton>(id).SetColor(kButtonColor);
    RegistControl(Item(id));
  }
  ShowSelection();
  return true;
}

void MainWindow::OnCommand(int id) {
  if (job_running_) return;
  switch (id) {
    case kSendId: return RunForUser(Job::kSend);
    case kReceiveId: return RunForUser(Job::kReceive);
    case kCloseRequestId:
    case kCloseId: return OnClose();
    case kVersionId:
      return AboutDialog(u"UnitClone", u"バージョン情報", kProgramIcon, u"2005", u"VANTO", u"1.00", *this);
    default:
      for (const CheckBox& box : kCheckBoxes) {
        if (box.id == id) selection_.Choose(box.item, Item<ui::Button>(id).IsChecked());
      }
      ShowSelection();
  }
}

void MainWindow::OnHelp() { os::Process::Start(u"peghelp.exe", u"file:CloneHelp.htm#Main_Contents").Ignore(); }

void MainWindow::OnClose() {
  if (!job_running_) Destroy();
}

void MainWindow::OnDestroy() {
  FormKit::OnDestroy();
  ui::PostQuit();
}

void MainWindow::ShowSelection() const {
  for (const auto [id, item] : kCheckBoxes) {
    const auto box = Item<ui::Button>(id);
    box.SetChecked(selection_.Has(item) || selection_.IsImplied(item));
    box.Enable(!selection_.IsImplied(item));
  }
  Item(kSendId).Enable(!selection_.empty());
}

Outcome MainWindow::RunUnattended(Job job) {
  job_running_ = true;
  bool registry_changed = false;
  const Outcome outcome = Attempt(job, registry_changed);
  return outcome == Outcome::kDone && registry_changed ? Outcome::kRegistryChanged : outcome;
}

void MainWindow::RunForUser(Job job) {
  job_running_ = true;
  Enable(false);
  const os::ScopeExit resume([&] {
    Enable();
    BringToFront();
    job_running_ = false;
  });

  // A failed attempt may have changed the registry too, so a retry does not clear this.
  bool registry_changed = false;
  for (Outcome outcome; (outcome = Attempt(job, registry_changed)) != Outcome::kDone;) {
    if (outcome == Outcome::kCancelled) return;
    const int answer =
        Ask(outcome == Outcome::kSendFailed ? u"送信に失敗しました" : u"受信に失敗しました",
            {.icon = ui::StockIcon::kError, .buttons = ui::Buttons::kRetryCancel, .default_button = ui::kCancel});
    if (answer != ui::kRetry) return;
  }
  Ask(u"終了しました");
  if (!registry_changed) return;
  const int answer = Ask(u"再起動しますか？",
                         {.icon = ui::StockIcon::kWarning, .buttons = ui::Buttons::kYesNo, .default_button = ui::kNo});
  if (answer == ui::kYes) SysSoftReset();
}

Outcome MainWindow::Attempt(Job job, bool& registry_changed) {
  ProgressDialog progress;
  if (!progress.Open(*this)) return job == Job::kSend ? Outcome::kSendFailed : Outcome::kReceiveFailed;
  // A job takes one message at each update, and a cancel must not wait behind those of the opening.
  ui::DispatchPending();
  return job == Job::kSend ? RunSendJob(paths_, selection_, progress)
                           : RunReceiveJob(paths_, progress, registry_changed);
}

int MainWindow::Ask(std::u16string_view text, ui::MessageBoxOptions options) const {
  options.owner = *this;
  return ui::MessageBox(text, kTitle, options);
}

}  // namespace unitclone
