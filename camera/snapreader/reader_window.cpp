// SnapReader.exe: makes the trigger keys read 2D symbols into whichever program has the keyboard.
#include "camera/common/frame_size.h"
#include "camera/readerkit/reader_kit.h"
#include "camera/readerkit/trigger.h"
#include "camera/snapreader/wedge.h"
#include "outside/snapsetup/handover.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/thread.h"
#include "platform/shell/shell.h"
#include "platform/ui/ui.h"

namespace reader {
namespace {

constexpr std::u16string_view kClassName = u"snapreader_wnd";
constexpr std::u16string_view kTitle = u"SnapReader";

constexpr uint32_t kTakeCamera = 1025;
constexpr uint32_t kGiveCameraUp = 1026;
constexpr uint32_t kTrayMessage = 1127;
constexpr uint32_t kTrayId = 1;

// Numbered on from 1331, so kLedOff is 1334 and kFrameOn 1335. The tests pick menu items by these
// numbers.
enum Command { kExit = 1331, kSettings, kLedOn, kLedOff, kFrameOn, kFrameOff };

ui::Size PreviewExtent() {
  const camera::FrameSize& size = *camera::FindFrameSize(PreviewSizeCode());
  return {size.output_width, size.height};
}

ui::MenuItem SwitchMenu(std::u16string_view name, bool on, Command on_command, Command off_command) {
  return ui::Submenu(
      name, {{.id = on_command, .text = u"ON", .checked = on}, {.id = off_command, .text = u"OFF", .checked = !on}});
}

// Just above the tray.
ui::Point MenuCorner() {
  struct Placement {
    int screen_width;
    int x;
  };
  constexpr Placement kLargeScreens[] = {{480, 260}, {640, 410}};
  constexpr int kLeftOfMiddle = 25;
  constexpr int kAboveBottom = 24;

  const ui::Size screen = ui::ScreenSize();
  const int y = screen.height - kAboveBottom;
  for (const auto [screen_width, x] : kLargeScreens) {
    if (screen.width == screen_width) return {x, y};
  }
  // A screen 240 wide is not in the table and gets 120 - 25 = 95.
  return {screen.width / 2 - kLeftOfMiddle, y};
}

// The first pull shows the preview and aims, the second reads and hides it. Between pulls the
// camera can be lent to the setup program. The wedge and active_ are touched only on the window's
// thread; the coordinator thread just posts messages to it. That matters for camera_hold_ too, as
// a mutex can be released only by the thread that took it.
class ReaderWindow : public ui::Window {
 public:
  ReaderWindow(const os::Mutex& camera_hold, const os::Event& camera_wanted)
      : camera_hold_(camera_hold), camera_wanted_(camera_wanted) {}

 private:
  bool OnCreate() override {
    // Done before connecting, so a program that already holds the trigger is reported as such and
    // not as a failed connection.
    if (!Trigger::Register(*this)) {
      Warn(kTriggerInUse, kTitle);
      return false;
    }
    const auto setup = os::Mutex::Create(snapsetup::kRunningMutex);
    if (setup && setup->already_existed()) {
      // The setup program is already running, so connecting is skipped. The event stays set until
      // the coordinator, started below, waits on it and goes through the usual cycle of giving up
      // and taking back.
      camera_wanted_.Set();
    } else if (!Connect()) {
      return false;
    }
    auto thread = os::Thread::Start("Coordination", [this] { YieldToSetup(); });
    if (!thread) return false;
    coordinator_ = *std::move(thread);
    return true;
  }

  void OnDestroy() override {
    coordinator_ = {};
    wedge_.Disconnect();
    ui::PostQuit();
  }

  void OnSettingChange() override { Resize(PreviewExtent()); }

  void OnHotKey(int id, bool down) override {
    // While the camera is lent out, active_ is false and pulls do nothing.
    if (!trigger_.Pulled(id, down) || !active_) return;
    Resize(PreviewExtent());
    if (wedge_.aiming()) {
      const Wedge::Trouble trouble = wedge_.Read(*this);
      // Hidden whatever the result, and before a message appears that the topmost preview could
      // cover.
      Hide();
      Report(trouble);
    } else {
      Show();
      Report(wedge_.Aim(*this));
    }
  }

  int32_t OnMessage(const ui::Message& message) override {
    if (message.number == kGiveCameraUp) GiveCameraUp();
    if (message.number == kTakeCamera) TakeCameraBack();
    if (message.number == kTrayMessage && message.lparam == shell::kTrayPressed) OpenMenu();
    return 0;
  }

  void OnCommand(int id) override {
    switch (id) {
      case kExit: PostClose(); break;
      case kSettings: os::Process::Start(snapsetup::kProgram).Ignore(); break;
      case kLedOn:
      case kLedOff: kIllumination.Set(id == kLedOn, {}); break;
      case kFrameOn:
      case kFrameOff: kFrame.Set(id == kFrameOn, {}); break;
      default: break;
    }
  }

  void OpenMenu() {
    // A tap outside an open menu closes it, and must not open the next.
    if (std::exchange(menu_open_, true)) return;
    const ui::Menu menu{SwitchMenu(u"Frame", kFrame.IsOn(), kFrameOn, kFrameOff),
                        SwitchMenu(u"LED", kIllumination.IsOn(), kLedOn, kLedOff),
                        {kSettings, u"設定"},
                        {kExit, u"終了"}};
    // Messages are still handled while the menu is up, which is how OpenMenu can be entered a
    // second time. The flag is therefore cleared only after this returns.
    const int chosen = ui::TrackMenu(menu, MenuCorner(), ui::MenuCorner::kBottomLeft);
    menu_open_ = false;
    OnCommand(chosen);
  }

  // On a thread of its own, which only waits and posts.
  void YieldToSetup() const {
    // One turn for each request. Taking the setup program's mutex serves only to wait until that
    // program lets go of it, so it is released again at once.
    while (camera_wanted_.Wait()) {
      Post({kGiveCameraUp});
      if (const auto setup = os::Mutex::Create(snapsetup::kRunningMutex)) {
        if (!setup->Take()) return;
        setup->Release().Ignore();
      }
      Post({kTakeCamera});
    }
  }

  // The mutex is released last, because the setup program may open the camera as soon as it gets
  // it.
  void GiveCameraUp() {
    active_ = false;
    Hide();
    wedge_.Disconnect();
    camera_hold_.Release().Ignore();
  }

  void TakeCameraBack() {
    // Waits for the camera mutex before connecting, and closes the program if either step fails.
    if (!camera_hold_.Take() || !Connect()) PostClose();
  }

  bool Connect() {
    const Wedge::Trouble trouble = wedge_.Connect();
    // A bad setting is reported but still counts as connected, so the trigger keeps working.
    active_ = trouble == Wedge::Trouble::kNone || trouble == Wedge::Trouble::kBadSetting;
    Report(trouble);
    return active_;
  }

  static void Report(Wedge::Trouble trouble) {
    switch (trouble) {
      case Wedge::Trouble::kBadSetting: return Warn(u"不正なパラメータによりエラーが起こりました。", kTitle);
      case Wedge::Trouble::kNoConnection: return Warn(u"スキャナとの接続に失敗しました。", kTitle);
      case Wedge::Trouble::kNoMemory: return Warn(u"システムのメモリが不足しています。", kTitle);
      // A clipboard that refuses for a reason other than memory ends the read without a message.
      case Wedge::Trouble::kNoClipboard:
      case Wedge::Trouble::kNone: break;
    }
  }

  // Both objects belong to Run, which declares them before the window, so they outlive it.
  const os::Mutex& camera_hold_;
  const os::Event& camera_wanted_;
  Wedge wedge_;
  Trigger trigger_;
  bool active_ = false;
  bool menu_open_ = false;
  os::Thread coordinator_;
};

void Run() {
  if (const ui::Handle running = ui::FindWindow(kClassName, kTitle)) {
    running.BringToFront();
    return;
  }
  const auto camera_hold = os::Mutex::Create(snapsetup::kCameraMutex, /*take=*/true);
  // With automatic reset, one signal lets one wait through, so a request leads to a single cycle.
  const auto camera_wanted = os::Event::Create(snapsetup::kWantedEvent, os::ResetMode::kAutomatic);
  if (!camera_hold || !camera_wanted || !CheckImagerFitted(kTitle)) return;

  ReaderWindow window(*camera_hold, *camera_wanted);
  // The window starts hidden and never becomes active, so the focus stays in the program that is
  // to receive the text.
  if (!window.Create({.class_name = kClassName,
                      .title = kTitle,
                      .style = ui::kHidden | ui::kBorder | ui::kTopmost | ui::kNeverActive,
                      .size = PreviewExtent(),
                      .background = ui::kBlack,
                      .icon = kSymbolIcon})) {
    return;
  }
  shell::SetTrayIcon({.window = window, .id = kTrayId, .icon = kSymbolIcon, .tip = kTitle, .message = kTrayMessage});
  ui::RunMessageLoop();
}

}  // namespace
}  // namespace reader

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  reader::Run();
  return 0;
}
