// FlashCal.exe: calibrates this unit's digital flash. The lens is to be covered meanwhile.
#include "camera.h"
#include "camera/flashcal/progress_dialog.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"
#include "platform/ui/ui.h"

namespace flashcal {
namespace {

constexpr int kBarId = 1;
constexpr int kCalibrateId = 1002;
constexpr int kExitCommand = 40002;
constexpr int kAboutCommand = 40003;
constexpr uint32_t kRunEnded = 1024;

constexpr ui::Icon kIcon{R"(
  ................
  ..........YY....
  .........YY.....
  ........YYYY....
  ..........YY....
  ...KKK...Y......
  .KKDDDKKKKKKKKK.
  .KDDDDDDDDDDDDK.
  .KDDDDKKKKDDYDK.
  .KDDDKSSSSKDDDK.
  .KDDDKSWSSKDDDK.
  .KDDDKSSSSKDDDK.
  .KDDDDKKKKDDDDK.
  .KDDDDDDDDDDDDK.
  .KKKKKKKKKKKKKK.
  ................)"};

constexpr ui::Control kMainControls[] = {
    {ui::kCommandBar, kBarId},
    {ui::kLabel, ui::kNoId, u"Digital Flash Calibration Program", ui::At(8, 25, 224, 20), ui::kCentred},
    {ui::kButton, kCalibrateId, u"Calibration", ui::At(40, 220, 160, 20), ui::kPlain, ui::At(227, 114, 91, 20)},
};
constexpr ui::Form kMainForm{.class_name = u"FLASHCAL",
                             .title = kProgramName,
                             .controls = kMainControls,
                             .background = ui::kLightGrey,
                             .icon = kIcon};

constexpr ui::Accelerator kAccelerators[] = {
    {ui::Key::kSlash, {.alt = true}, kAboutCommand},
    {ui::Key::kF4, {.alt = true}, kExitCommand},
};

constexpr int kAboutIconId = 101;
constexpr ui::Control kAboutControls[] = {
    {ui::kImage, kAboutIconId, u"", ui::At(8, 10, 32, 32)},
    {ui::kLabel, ui::kNoId, u"FlashCal Version 1.00.01", ui::At(48, 8, 160, 18)},
    {ui::kLabel, ui::kNoId, u"Digital Flash Calibration", ui::At(48, 26, 160, 18)},
};
constexpr ui::Form kAboutForm{
    .title = u"FlashCal Versions", .style = ui::kOkButton, .size = {212, 52}, .controls = kAboutControls};

class AboutBox : public ui::Dialog {
 public:
  AboutBox() : Dialog(kAboutForm) {}

 private:
  void OnInit() override { Item(kAboutIconId).SetIcon(kIcon); }
};

// Opens the camera and starts one run at a time. The run works in worker_ and is steered through
// control_; its end comes back as two posted messages, one that closes the dialog and one that
// lets the window join the thread.
class MainWindow : public ui::Window {
 private:
  bool OnCreate() override {
    const auto bar = Item<ui::CommandBar>(kBarId);
    bar.SetMenu({ui::Submenu(u"File(&F)", {{kExitCommand, u"Exit(&X)"}}),
                 ui::Submenu(u"Help(&H)", {{kAboutCommand, u"About(&A)"}})});
    bar.AddAdornments();
    SetAccelerators(kAccelerators);

    if (CAMOpen() != CAM_OK) {
      Tell(u"Failed to open Camera");
      // The exit command waits in the queue for the message loop, so the window leaves the
      // ordinary way, through OnDestroy.
      return PostCommand(kExitCommand);
    }
    CAMSetImageProcessMode(1);
    // Calibrate does not prepare the sensor before its first capture, so this must be done before
    // the button can be used.
    PrepareSensor(Value());
    OfferRun();
    return true;
  }

  void OnCommand(int id) override {
    if (id == kCalibrateId) StartRun();
    if (id == kAboutCommand) AboutBox().Run(*this);
    if (id == kExitCommand) Destroy();
  }

  int32_t OnMessage(const ui::Message& message) override {
    if (message.number == kRunEnded) {
      // Posting kRunEnded is the last thing the worker does, so this wait is short.
      worker_.Join();
      OfferRun();
    }
    return 0;
  }

  void OnDestroy() override {
    // The worker must be done with the camera first.
    control_.Set(RunControl::Word::kCancelled);
    worker_ = {};
    CAMStopPreview();
    CAMClose();
    ui::PostQuit();
  }

  void OfferRun() const {
    Item(kCalibrateId).SetText(IsCalibrated() ? u"Re-Calibration" : u"Calibration");
    Item(kCalibrateId).Enable();
  }

  void StartRun() {
    // The button stays off until kRunEnded, so two runs cannot use the camera and worker_ at once.
    Item(kCalibrateId).Enable(false);
    // A cancelled run leaves kCancelled behind, which would end the new one before its first
    // capture.
    control_.Set(RunControl::Word::kRunning);
    // Opened before the thread starts, as Step and EndRun need the dialog.
    progress_.Open(*this);
    if (auto thread = os::Thread::Start("Calibration", [this] { Work(); })) {
      worker_ = *std::move(thread);
    } else {
      // Ends like a failed run: the messages close the dialog and enable the button again.
      EndRun(/*succeeded=*/false);
    }
  }

  void Work() {
    const RunOutcome outcome = Calibrate(Value(), control_, [this] { progress_.Step(); });
    // A thread that was told to end shows and posts nothing more. The user's Cancel takes the
    // other way: it has no message, but EndRun still closes the dialog.
    if (os::ThreadCancelled()) return;
    if (!outcome.message.empty()) Tell(outcome.message);
    EndRun(outcome.succeeded);
  }

  void EndRun(bool succeeded) const {
    progress_.Post({succeeded ? ProgressDialog::kRunSucceeded : ProgressDialog::kRunFailed});
    Post({kRunEnded});
  }

  void Tell(std::u16string_view text) const { ui::MessageBox(text, kProgramName, {.owner = *this}); }

  // The order matters: progress_ refers to control_, and worker_, declared last, is destroyed
  // first.
  RunControl control_;
  ProgressDialog progress_{control_};
  os::Thread worker_;
};

}  // namespace
}  // namespace flashcal

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  flashcal::MainWindow window;
  return window.Create(flashcal::kMainForm) ? ui::RunMessageLoop() : 0;
}
