// The software updater. start_mode.h lists its switches.
#include "platform/kernel/mutex.h"
#include "updater/common/processes.h"
#include "updater/swuupdate/main_dialog.h"
#include "updater/swuupdate/message_box.h"
#include "updater/swuupdate/run_registry.h"

namespace updater {
namespace {

void ShowTaskBar(bool shown) { ui::FindWindow(shell::kTaskBarClass).Show(shown); }

RunOutcome RunDialog(PowerControl& power, SwuStartMode mode) {
  CSwuUpdateDlg dialog(power, mode);
  dialog.Run();
  return dialog.outcome();
}

uint32_t RunProgram(SwuStartMode mode) {
  ShowTaskBar(false);
  PowerControl power;
  const RunOutcome outcome = RunDialog(power, mode);
  power.Release();
  ShowTaskBar(true);
  if (outcome.reset) {
    power.SoftReset();
  } else {
    EndProcesses(kWatchdogProgram);
  }
  MarkPackageInstalled(true);
  return outcome.exit_code;
}

}  // namespace
}  // namespace updater

uint32_t ProgramMain(std::u16string_view command_line) {
  const auto instance = os::Mutex::Create(u"SwuUpdateMutex");
  if (!instance) {
    updater::RunMessageBox({u"多重起動確認に失敗しました", ui::StockIcon::kError});
    return 1;
  }
  return instance->already_existed() ? 0 : updater::RunProgram(updater::ParseStartMode(command_line));
}
