/*
 * Shows the progress of a run and asks the user before cancelling it. Step moves the bar on behalf
 * of the worker, while the Cancel button steers the run through the shared RunControl. A message
 * posted at the end of the run closes the dialog.
 */
#include "camera/flashcal/progress_dialog.h"

#include "platform/ui/controls.h"

namespace flashcal {
namespace {

constexpr int kStatusId = 1002;
constexpr int kProgressId = 1003;
constexpr int kCancelId = 1004;

constexpr auto kTimeToRead = 1200ms;

constexpr ui::Control kControls[] = {
    {ui::kEdit, kStatusId, u"Now Calibrating...\r\n", {8, 8, 192, 58}, ui::kMultiLine | ui::kReadOnly},
    {ui::kProgressBar, kProgressId, u"", {8, 64, 192, 78}},
    {ui::kButton, kCancelId, u"Cancel", {65, 86, 135, 108}},
};
constexpr ui::Form kForm{
    .title = u"Digital Flash Calibration", .style = ui::kNoCloseButton, .size = {200, 115}, .controls = kControls};

}  // namespace

ProgressDialog::ProgressDialog(RunControl& control) : Dialog(kForm), control_(control) {}

void ProgressDialog::Step() const {
  const auto bar = Item<ui::Range>(kProgressId);
  bar.SetPosition(bar.Position() + 1);
}

void ProgressDialog::OnInit() {
  Item<ui::Range>(kProgressId).SetRange(0, kProgressSteps);
  Item(kCancelId).SetFocus();
}

void ProgressDialog::OnCommand(int id) {
  if (id != kCancelId) return;
  // Set before the question, so the run starts no further capture while it stands; one under way
  // goes on.
  control_.Set(RunControl::Word::kAsking);
  const int answer = ui::MessageBox(u"Cancel the Calibration?", kProgramName,
                                    {.icon = ui::StockIcon::kQuestion, .buttons = ui::Buttons::kYesNo, .owner = *this});
  // Any answer but Yes lets the run go on.
  control_.Set(answer == ui::kYes ? RunControl::Word::kCancelled : RunControl::Word::kRunning);
}

int32_t ProgressDialog::OnMessage(const ui::Message& message) {
  if (message.number != kRunSucceeded && message.number != kRunFailed) return 0;
  Item(kCancelId).Enable(false);
  if (message.number == kRunSucceeded) {
    Item(kStatusId).SetText(u"Now Calibrating...Done.\r\nCalibration is conpletely finished.");
    // Holds up the window's thread so that the text can be read; a failed run closes at once.
    os::Sleep(kTimeToRead);
  }
  End(ui::kOk);
  return 0;
}

}  // namespace flashcal
