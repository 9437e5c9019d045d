// The updater's watchdog. It stays hidden while the updater installs modules, and offers a reset when that has
// vanished: the restart shortcut then resumes the run.
#include "devicecore.h"
#include "platform/kernel/process.h"
#include "platform/loader/library.h"
#include "platform/storage/storage_manager.h"
#include "platform/ui/loop.h"
#include "updater/common/processes.h"
#include "updater/common/scaled_dialog.h"

namespace updater {
namespace {

constexpr std::u16string_view kUpdaterTitle = u"Field Package Manager  Ver.2.0";
constexpr uint32_t kStoragePages = 3849;

constexpr uint32_t kCheckTimer = 1000;
constexpr auto kFirstCheck = 100ms;
constexpr auto kCheckPeriod = 1500ms;

constexpr int kIconId = 128;
constexpr int kAdviceId = 1001;

constexpr ui::Control kControls[] = {
    {ui::kImage, kIconId, u"", ui::At(12, 16, 32, 32)},
    {ui::kLabel, ui::kNoId, u"モジュール更新を実行中に\r\nエラーが発生しました", {56, 18, 232, 50}, ui::kMultiLine},
    {ui::kLabel,
     kAdviceId,
     u"処理を再開する場合は\r\n「続行」ボタンをタップしてください",
     {8, 80, 232, 116},
     ui::kMultiLine | ui::kCentred},
    {ui::kButton, ui::kOk, u"続行", {}, ui::kDefault},
    {ui::kButton, ui::kCancel, u"中止"},
};
constexpr ui::Form kForm{.title = u"モジュール更新", .style = ui::kHidden, .controls = kControls, .icon = kProgramIcon};

bool UpdaterIsAlive() { return ui::FindWindow({}, kUpdaterTitle) || IsRunning(kUpdaterProgram); }

// Returns only when the terminal does not reset.
void ResetTerminal() {
  const auto library = os::Library::Load(u"DeviceCore.dll");
  if (auto* const reset = library ? library->Find<decltype(SysSoftReset)>("SysSoftReset") : nullptr) reset();
}

class CSwuWatchdogDlg : public ScaledDialog {
 public:
  CSwuWatchdogDlg() : ScaledDialog(kForm) {}

 private:
  void OnInit() override {
    Item(kIconId).SetIcon(kProgramIcon);
    SetTimer(kCheckTimer, kFirstCheck);
  }

  void OnTimer(uint32_t /*id*/) override {
    SetTimer(kCheckTimer, kCheckPeriod);
    // Showing it again would take the focus from its own message.
    if (IsVisible() || UpdaterIsAlive()) return;
    SetText(kProductName);
    Show();
  }

  void OnSize(ui::Size client) override {
    const int buttons_top = PlaceButtons({ui::kOk, ui::kCancel});
    const int height = Item(kAdviceId).Bounds().Height();
    Item(kAdviceId).Move({0, buttons_top - height, client.width, buttons_top});
  }

  void OnOk() override {
    ResetTerminal();
    ui::MessageBox(u"処理を継続するために、端末をリセットしてください", kProductName,
                   {.icon = ui::StockIcon::kInformation, .topmost = true});
  }

  void OnCancel() override { Destroy(); }
  void OnDestroy() override { ui::PostQuit(); }
};

}  // namespace
}  // namespace updater

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  if (os::GetMemoryDivision()) os::SetMemoryDivision(updater::kStoragePages).Ignore();
  updater::CSwuWatchdogDlg dialog;
  if (dialog.Open()) ui::RunMessageLoop();
  return 0;
}
