// One run of the updater: the steps from the configuration to the installed modules, and the ways in which it ends.
//
// A run may span resets. From the module step on, the StartUp folder holds only the shortcut that resumes it, and the
// other shortcuts are parked until it is over.
#pragma once

#include "updater/common/engine.h"
#include "updater/swuupdate/power_control.h"
#include "updater/swuupdate/start_mode.h"
#include "updater/swuupdate/update_view.h"

namespace updater {

// The values are the main dialog's commands.
enum class Step : int {
  kIdle = 0,   // the user is to start the run
  kEnded = 2,  // the program is to end
  kCheck = 1009,
  kUpdateConfig = 32776,
  kUpdateCatalog = 32777,
  kUpdateModule = 32778,
  kUpdateAfterReset = 32780,
};

struct RunOutcome {
  bool reset = false;
  uint32_t exit_code = 0;
};

class UpdateRun final : public CSwuEngine {
 public:
  UpdateRun(UpdateView& view, PowerControl& power, SwuStartMode mode) : view_(view), power_(power), mode_(mode) {}

  // The first step; nothing when the updater cannot work at all.
  std::optional<Step> Begin();
  // Takes one step and returns the next.
  Step Take(Step step);
  // The user closes the program without having started the run.
  void Abandon();

  const RunOutcome& outcome() const { return outcome_; }

 private:
  enum class Pass : uint8_t { kFirst, kAfterReset };
  using Names = std::vector<std::u16string>;

  Step OnCheck();
  Step OnUpdateConfig();
  Step OnUpdateCatalog();
  Step OnUpdateModule();
  Step OnUpdateAfterReset();

  bool AnalyzeLocalConfig();
  // The catalogs that have work left for after a reset.
  std::optional<Names> InstallCatalogs(const Names& target, Pass pass, CSwuUpdateLog& log);

  Step CompleteUpdate(const CSwuUpdateLog& log);
  Step PrepareRestartAfterReset(Names catalogs);
  Step NoNeedUpdate();
  Step StopUpdate();

  bool ArrangeRestart(std::u16string_view start_switch);
  void RestoreStartupFolder();
  bool ParkStartupShortcuts();
  bool RestoreStartupShortcuts();
  bool CreateRestartShortcut(std::u16string_view start_switch);
  bool DeleteRestartShortcut();

  bool CheckEnvironment(const SwuRoute& route) override;
  bool UploadUpdateLog() override;
  bool ObtainFirstConfig() override;
  bool DownloadConfig(const SwuRoute& route) override;
  std::optional<CSwuConfig> AnalyzeConfig(Folder folder) override;
  bool DownloadCatalog(size_t number, os::Path name) override;
  std::optional<bool> CompareCatalog(size_t number, os::Path name, CSwuUpdateLog& log) override;

  bool HostAnswers(const SwuRoute& route);
  bool Ask(std::u16string_view question);

  UpdateView& view_;
  PowerControl& power_;
  const SwuStartMode mode_;
  std::u16string startup_folder_;
  RunOutcome outcome_;
};

}  // namespace updater
