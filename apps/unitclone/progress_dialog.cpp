#include "apps/unitclone/progress_dialog.h"

#include "platform/base/text.h"
#include "platform/kernel/clock.h"

namespace unitclone {
namespace {

enum Id { kBarId = 5001, kLabelId, kPercentId, kPercentSignId, kCancelId };

constexpr ui::Control kControls[] = {
    {ui::kLabel, kLabelId, u"", {8, 4, 193, 20}},
    {ui::kProgressBar, kBarId, u"", {8, 24, 152, 40}},
    {ui::kLabel, kPercentId, u"", {154, 24, 182, 40}, ui::kRightAligned},
    {ui::kLabel, kPercentSignId, u"%", {184, 24, 196, 40}},
    {ui::kButton, kCancelId, u"キャンセル", {62, 46, 138, 68}},
};
constexpr ui::Form kForm{.size = {201, 72}, .controls = kControls};

constexpr ui::Point kPortraitCorner{0, 180};
constexpr ui::Point kLandscapeCorner{0, 118};

constexpr auto kHoldTime = 500ms;

struct StepTexts {
  std::u16string_view caption;
  std::u16string_view label;
};

constexpr StepTexts TextsOf(Step step) {
  switch (step) {
    case Step::kExportRegistry: return {u"送信", u"レジストリを調査中です"};
    case Step::kExportDatabases: return {u"送信", u"データベースを調査中です"};
    case Step::kListFiles: return {u"送信", u"ファイルを調査中です"};
    case Step::kSend: return {u"送信", u"送信中です"};
    case Step::kReceive: return {u"受信", u"受信中です"};
    case Step::kImportRegistry: return {u"受信", u"レジストリを変更中です"};
    case Step::kImportDatabases: return {u"受信", u"データベースを変更中です"};
  }
  return {};
}

}  // namespace

ProgressDialog::ProgressDialog() : CAutoDlg(kForm) {}

void ProgressDialog::SetPosition(int percent) {
  ui::DispatchOne();
  if (!cancelled_ && percent != position_) ShowPosition(percent);
}

void ProgressDialog::ShowTexts(Step step) {
  const StepTexts texts = TextsOf(step);
  Item(kLabelId).SetText(texts.label);
  SetText(texts.caption);
}

void ProgressDialog::Hold() { os::Sleep(kHoldTime); }

void ProgressDialog::OnInit() {
  const ui::Size size = Bounds().Extent();
  Place(ui::At(kPortraitCorner, size), ui::Orientation::kPortrait);
  Place(ui::At(kLandscapeCorner, size), ui::Orientation::kLandscape);
  ShowPosition(0);
}

void ProgressDialog::OnCommand(int id) {
  if (id == kCancelId) OnCancel();
}

void ProgressDialog::ShowPosition(int percent) {
  position_ = percent;
  Item(kPercentId).SetText(os::DecimalText(percent));
  Item<ui::Range>(kBarId).SetPosition(percent);
}

}  // namespace unitclone
