#include "updater/swuupdate/main_dialog.h"

#include "platform/base/text.h"
#include "platform/loader/file_version.h"
#include "platform/ui/controls.h"
#include "updater/swuupdate/activity_icons.h"
#include "updater/swuupdate/connect_dialog.h"
#include "updater/swuupdate/message_box.h"
#include "updater/swuupdate/wait_dialog.h"

namespace updater {
namespace {

constexpr int kStatusId = 1000;
constexpr int kProgressBarId = 1002;
constexpr int kItemNameId = 1003;
constexpr int kModuleNameId = 1004;
constexpr int kItemCounterId = 1005;
constexpr int kModuleCounterId = 1006;
constexpr int kStartId = static_cast<int>(Step::kCheck);
constexpr int kActivityId = 1027;
constexpr int kHeaderId = 1030;
constexpr int kFirstStageLabelId = 1033;
constexpr int kFirstStageMarkId = 1038;
constexpr int kProgramIconId = 1044;

constexpr int kStageCount = 4;

constexpr uint32_t kAnimationTimer = 1;
constexpr auto kFramePeriod = 150ms;

// The four stages stand one below the other, or two by two on a turned screen.
constexpr ui::Control StageMark(int stage) {
  return {ui::kImage,  kFirstStageMarkId + stage,
          u"",         ui::At(60, 166 + 22 * stage, 16, 16),
          ui::kHidden, ui::At(56 + 120 * (stage % 2), 142 + 20 * (stage / 2), 16, 16)};
}

constexpr ui::Control StageLabel(int stage, std::u16string_view text) {
  return {ui::kLabel,    kFirstStageLabelId + stage,
          text,          ui::At(82, 166 + 22 * stage, 90, 16),
          ui::kDisabled, ui::At(78 + 120 * (stage % 2), 142 + 20 * (stage / 2), 90, 16)};
}

constexpr ui::Control kControls[] = {
    {ui::kImage, kProgramIconId, u"", ui::At(10, 10, 32, 32)},
    {ui::kLabel, kHeaderId, u"モジュール更新を行います", {48, 16, 234, 36}, ui::kPlain, {48, 16, 310, 36}},
    {ui::kImage, kActivityId, u"", ui::At(12, 56, 16, 16), ui::kPlain, ui::At(12, 48, 16, 16)},
    {ui::kLabel, kStatusId, u"", {32, 58, 230, 74}, ui::kPlain, {32, 50, 310, 66}},
    {ui::kLabel, kItemNameId, u"", {12, 86, 172, 102}, ui::kPlain, {12, 74, 250, 90}},
    {ui::kLabel, kItemCounterId, u"", {172, 86, 228, 102}, ui::kRightAligned, {252, 74, 308, 90}},
    {ui::kLabel, kModuleNameId, u"", {12, 110, 172, 126}, ui::kPlain, {12, 94, 250, 110}},
    {ui::kLabel, kModuleCounterId, u"", {172, 110, 228, 126}, ui::kRightAligned, {252, 94, 308, 110}},
    {ui::kProgressBar, kProgressBarId, u"", {12, 132, 228, 148}, ui::kPlain, {12, 114, 308, 130}},
    StageMark(0),
    StageLabel(0, u"ダウンロード"),
    StageMark(1),
    StageLabel(1, u"インストール"),
    StageMark(2),
    StageLabel(2, u"実行"),
    StageMark(3),
    StageLabel(3, u"削除"),
    {ui::kButton, kStartId, u"更新開始", {}, ui::kDefault | ui::kDisabled},
    {ui::kButton, ui::kCancel, u"閉じる"},
};
constexpr ui::Form kForm{.style = ui::kNoCloseButton, .controls = kControls, .icon = kProgramIcon};

// How many of the stages, from the first on, have their mark and are enabled.
struct Stages {
  int marked;
  int enabled;
};

// By Progress.
constexpr Stages kStages[] = {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {2, 4}, {4, 4}};

// The watchdog knows the window by it.
std::u16string Title() {
  const auto version = os::ReadFileVersion(os::ProgramPath()).value_or({.parts = {2, 0}}).parts;
  return Fill("{}  Ver.{}.{}", kProductName, os::DecimalText(version[0]), os::DecimalText(version[1]));
}

}  // namespace

CSwuUpdateDlg::CSwuUpdateDlg(PowerControl& power, SwuStartMode mode) : ScaledDialog(kForm), run_(*this, power, mode) {}

void CSwuUpdateDlg::OnInit() {
  SetText(Title());
  Item(kProgramIconId).SetIcon(kProgramIcon);
  for (int stage = 0; stage < kStageCount; ++stage) Item(kFirstStageMarkId + stage).SetIcon(ui::StockIcon::kCheckMark);

  const std::optional<Step> first = run_.Begin();
  if (!first) return;
  const bool resumes = first != Step::kIdle && first != Step::kCheck;
  Item(kStartId).Enable();
  for (const int id : {kStartId, ui::kCancel}) Item(id).Show(!resumes);
  // Ahead of every window that is not topmost, whatever stood in front before.
  BringToFront();
  SetTopmost(true);
  SetTopmost(false);
  ShowItem(std::nullopt);
  ShowModule(std::nullopt);
  ShowStatus(u"待機中...");
  Animate(Animation::kStopped);
  if (first == Step::kIdle) {
    due_ = Step::kCheck;
  } else {
    Schedule(*first);
  }
}

void CSwuUpdateDlg::OnSize(ui::Size /*client*/) { PlaceButtons({kStartId, ui::kCancel}); }

// An etched frame.
void CSwuUpdateDlg::OnPaint(const ui::Canvas& canvas, ui::Rect /*invalid*/) {
  const ui::Rect frame = ui::At({}, ClientSize()).Inset(2);
  canvas.Rectangle(frame.Offset(1, 1), {ui::kWhite});
  canvas.Rectangle(frame, {ui::kGrey});
}

void CSwuUpdateDlg::OnCommand(int id) {
  if (due_ != Step{id}) return;
  due_.reset();
  running_ = true;
  for (const int button : {kStartId, ui::kCancel}) Item(button).Enable(false);
  const Step next = run_.Take(Step{id});
  next == Step::kEnded ? End(ui::kCancel) : Schedule(next);
}

void CSwuUpdateDlg::OnCancel() {
  if (running_) return;
  run_.Abandon();
  End(ui::kCancel);
}

void CSwuUpdateDlg::Schedule(Step step) {
  running_ = true;
  due_ = step;
  PostCommand(static_cast<int>(step));
}

void CSwuUpdateDlg::ShowHeader(std::u16string_view text) { Item(kHeaderId).SetText(text); }

void CSwuUpdateDlg::ShowStatus(std::u16string_view text) { Item(kStatusId).SetText(text); }

void CSwuUpdateDlg::ShowItem(const std::optional<CountedLine>& line) { ShowLine(kItemNameId, kItemCounterId, line); }

void CSwuUpdateDlg::ShowModule(const std::optional<CountedLine>& line) {
  ShowLine(kModuleNameId, kModuleCounterId, line);
  const auto bar = Item<ui::Range>(kProgressBarId);
  if (line) bar.SetRange(0, static_cast<int>(line->count));
  bar.SetPosition(line ? static_cast<int>(line->number) : 0);
}

void CSwuUpdateDlg::ShowLine(int name_id, int counter_id, const std::optional<CountedLine>& line) const {
  Item(name_id).SetText(line ? line->name : std::u16string_view());
  if (line) Item(counter_id).SetText(os::ToWide(fmt::format("({}/{})", line->number, line->count)));
  Item(counter_id).Show(line.has_value());
}

void CSwuUpdateDlg::ShowProgress(Progress progress) {
  const Stages stages = kStages[static_cast<size_t>(progress)];
  for (int stage = 0; stage < kStageCount; ++stage) {
    Item(kFirstStageMarkId + stage).Show(stage < stages.marked);
    Item(kFirstStageLabelId + stage).Enable(stage < stages.enabled);
  }
}

void CSwuUpdateDlg::Animate(Animation animation) {
  animation_ = animation;
  frame_ = 0;
  ShowFrame();
  animation == Animation::kStopped ? KillTimer(kAnimationTimer) : SetTimer(kAnimationTimer, kFramePeriod);
}

void CSwuUpdateDlg::OnTimer(uint32_t /*id*/) {
  frame_ = (frame_ + 1) % std::size(kProcessingFrames);
  ShowFrame();
}

void CSwuUpdateDlg::ShowFrame() const {
  Item(kActivityId).SetIcon((animation_ == Animation::kTransferring ? kTransferFrames : kProcessingFrames)[frame_]);
}

void CSwuUpdateDlg::ComeToFront() { BringToFront(); }

int CSwuUpdateDlg::ShowMessage(const Message& message) { return RunMessageBox(message); }

bool CSwuUpdateDlg::Await(EnvironmentWait wait) { return RunWaitDialog(wait); }

std::optional<SwuRoute> CSwuUpdateDlg::AskForRoute() { return RunConnectDialog(); }

}  // namespace updater
