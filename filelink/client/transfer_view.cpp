#include "filelink/client/transfer_view.h"

#include <fmt/core.h>

#include <algorithm>

#include "filelink/client/program.h"
#include "platform/base/text.h"

namespace nexor {
namespace {

enum ItemId {
  kFunction = 401,
  kFileName,
  kStatus,
  kMessage,
  kProgressBar,
  kPercentage,
  kPercentSign,
  kFunctionLabel = 411,
  kFileNameLabel,
  kStatusLabel,
  kMessageLabel,
};

using Labels = std::array<std::u16string_view, 5>;

// In portrait each value stands below its label, in landscape beside it.
constexpr std::array<ui::Control, 12> Controls(const Labels& labels) {
  return {{
      {ui::kLabel, kFunctionLabel, labels[0], {8, 4, 226, 20}, ui::kPlain, {6, 8, 74, 24}},
      {ui::kLabel, kFunction, u"", {12, 20, 230, 36}, ui::kPlain, {76, 8, 308, 24}},
      {ui::kLabel, kFileNameLabel, labels[1], {8, 40, 226, 56}, ui::kPlain, {6, 29, 74, 45}},
      {ui::kLabel, kFileName, u"", {12, 56, 230, 86}, ui::kMultiLine, {76, 30, 308, 60}},
      {ui::kLabel, kStatusLabel, labels[2], {8, 88, 226, 104}, ui::kPlain, {6, 62, 74, 78}},
      {ui::kLabel, kStatus, u"", {12, 104, 230, 120}, ui::kPlain, {76, 62, 308, 78}},
      {ui::kLabel, kMessageLabel, labels[3], {8, 124, 226, 140}, ui::kPlain, {6, 84, 74, 100}},
      {ui::kLabel, kMessage, u"", {12, 140, 230, 156}, ui::kPlain, {76, 84, 308, 100}},
      {ui::kProgressBar, kProgressBar, u"", {8, 164, 186, 180}, ui::kPlain, {6, 110, 262, 126}},
      {ui::kLabel, kPercentage, u"  0", {188, 164, 214, 180}, ui::kRightAligned, {264, 110, 290, 126}},
      {ui::kLabel, kPercentSign, u"%", {216, 164, 230, 180}, ui::kPlain, {292, 110, 306, 126}},
      {ui::kButton, ui::kCancel, labels[4], {77, 190, 157, 212}, ui::kPlain, {116, 136, 196, 158}},
  }};
}

constexpr auto kEnglishControls = Controls({u"Function:", u"File Name:", u"Status:", u"Message:", u"Cancel"});
constexpr auto kJapaneseControls = Controls({u"機能:", u"ファイル名:", u"状態:", u"メッセージ:", u"キャンセル"});

// In the order of RunningTransfer.
constexpr std::string_view kTransferCaptions[] = {
    "( Sending : NEXOR -----> HOST )",
    "( Receive : NEXOR <----- HOST )",
    "( Append : NEXOR -----> HOST )",
    "( Append : NEXOR <----- HOST )",
};

struct StageRow {
  Stage stage;
  std::string_view caption;
  int text_item = ui::kNoId;
};

constexpr StageRow kStages[] = {
    {Stage::kDelete, "( Delete : NEXOR -----> HOST )"},
    {Stage::kPeerDelete, "( Delete : NEXOR <----- HOST )", kFileName},
    {Stage::kMove, "( Move/Change : NEXOR ---> HOST )"},
    {Stage::kPeerMove, "( Move/Change : NEXOR <--- HOST )", kFileName},
    {Stage::kPeerMakeFolder, "(Make Dir.:NEXOR --> HOST)", kFileName},
    {Stage::kSetClock, "(System Time:NEXOR --> HOST)"},
    {Stage::kPeerSetClock, "(Set Sys.Time:NEXOR <-- HOST)"},
    {Stage::kPeerReadClock, "(Get Sys.Time:NEXOR <-- HOST)"},
    {Stage::kPeerMessage, "(Mess.Display:NEXOR <-- HOST)", kMessage},
    {Stage::kPeerBuzzer, "( Beep : NEXOR <----- HOST )"},
    {Stage::kPeerReadFileInfo, "(Get FileInfo.:NEXOR <-- HOST)"},
    {Stage::kPeerSetFileInfo, "(Set FileInfo.:NEXOR <-- HOST)"},
    {Stage::kPeerDiskInfo, "(Get DiskInfo.:NEXOR <-- HOST)"},
};

constexpr uint32_t kPollTimerId = 2;
constexpr auto kPollPeriod = 500ms;
constexpr size_t kLongestStageText = 25;
constexpr uint32_t kComplete = 100;
// The items are refreshed at most once in as many milliseconds as the transfer has of these.
constexpr uint32_t kBytesPerRefreshMillisecond = 1024;

uint32_t PercentageOf(const Progress& progress, uint32_t before) {
  if (progress.file_size == 0) return kComplete;
  if (progress.file_done == 0) return before;
  return static_cast<uint32_t>(
      std::min<uint64_t>(uint64_t{progress.file_done} * kComplete / progress.file_size, kComplete));
}

}  // namespace

ui::Form TransferForm(std::u16string_view title, bool japanese, WindowMode mode) {
  return {.title = title,
          .style = mode == WindowMode::kHidden ? ui::kHidden : ui::kHelpButton,
          .size = {234, 220},
          .landscape = {312, 166},
          .controls = japanese ? kJapaneseControls : kEnglishControls,
          .icon = kLinkIcon};
}

void TransferView::Start(ui::Handle dialog, ui::Handle main_window) {
  dialog_ = dialog;
  if (!order_.shows_file_names) SetItem(kFileNameLabel, "");
  dialog_.Item<ui::Range>(kProgressBar).SetRange(0, kComplete);
  if (order_.window_mode != WindowMode::kNormal) {
    full_bounds_ = dialog_.Bounds();
    dialog_.Move({});
    main_window.Move({});
    if (order_.window_mode == WindowMode::kHidden) main_window.Hide();
  }
  auto thread = os::Thread::Start("file link", [this] {
    exit_code_ = std::make_unique<JobSession>(build_, order_, signals_, dialog_, static_cast<LinkObserver&>(*this))
                     ->SessionThread();
  });
  if (thread) session_thread_ = *std::move(thread);
  dialog_.SetTimer(kPollTimerId, kPollPeriod);
}

// A shrunk dialog comes back when the user asks for it; its first activation is only that of its start.
void TransferView::OnActivate(bool active) {
  if (active && order_.window_mode == WindowMode::kShrunk && std::exchange(activated_before_, true))
    dialog_.Move(full_bounds_);
}

bool TransferView::OnTimer(uint32_t id) {
  if (id != kPollTimerId) signals_.Raise(PortSignals::kTimeOut);
  if (id != kPollTimerId || session_thread_.running()) return false;
  dialog_.KillTimer(kPollTimerId);
  if (order_.shows_end_status) ui::MessageBox(os::ToWide(StatusText(exit_code_)), u"End Status");
  return true;
}

void TransferView::NotifyTransfer(RunningTransfer transfer, std::string_view path) {
  SetItem(kFunction, kTransferCaptions[static_cast<size_t>(transfer) - static_cast<size_t>(RunningTransfer::kSend)]);
  if (order_.shows_file_names) SetItem(kFileName, path);
  percentage_ = 0;
}

void TransferView::NotifyTransfer(const Progress& progress) {
  const uint32_t percentage = PercentageOf(progress, percentage_);
  const uint32_t now = os::TickCount();
  const bool just_completed = percentage == kComplete && percentage_ != kComplete;
  if (!just_completed && now - refreshed_at_ <= progress.total_size / kBytesPerRefreshMillisecond) return;
  percentage_ = percentage;
  refreshed_at_ = now;
  SetItem(kStatus, fmt::format("{}Bytes of {}Bytes", progress.total_done, progress.total_size));
  SetItem(kPercentage, std::to_string(percentage));
  dialog_.Item<ui::Range>(kProgressBar).SetPosition(static_cast<int>(percentage));
  if (build_.progress_shown != nullptr) build_.progress_shown();
}

void TransferView::NotifyStage(Stage stage, std::string_view text) {
  if (stage == Stage::kDone) return SetItem(kPercentage, std::to_string(kComplete));
  for (const int id : {kFileName, kStatus, kMessage}) SetItem(id, "");
  SetItem(kPercentage, "  0");
  dialog_.Item<ui::Range>(kProgressBar).SetPosition(0);

  const StageRow& row = *std::ranges::find(kStages, stage, &StageRow::stage);
  SetItem(kFunction, row.caption);
  if (row.text_item == kMessage || (row.text_item == kFileName && order_.shows_file_names)) {
    SetItem(row.text_item, os::CutMultibyte(text, kLongestStageText));
  }
  if (stage == Stage::kPeerBuzzer) ui::Beep();
}

void TransferView::SetItem(int id, std::string_view multibyte) const {
  dialog_.Item(id).SetText(os::FromMultibyte(multibyte));
}

}  // namespace nexor
