// Works through the modules of one catalog. Each module's state goes back to the catalog's file after every step, so
// that an interrupted run resumes where it stopped.
#pragma once

#include "updater/common/engine.h"
#include "updater/swuupdate/update_view.h"

namespace updater {

// What an installer needs of the run that it is part of.
struct InstallContext {
  CSwuEngine& engine;
  UpdateView& view;
  CSwuUpdateLog& log;
  os::Path startup_folder;
  bool& reset_wanted;
};

// False means that the engine holds the reason, and that the module is to be fetched again.
class ModuleInstaller {
 public:
  ModuleInstaller(const InstallContext& context, CSwuUpdateCatalog catalog, os::Path catalog_name);

  // Leaves the modules that are marked copytowork for the pass after the reset.
  bool UpdateModules();
  bool UpdateModulesAfterReset();

  bool has_work_after_reset() const;

 private:
  using ModuleStep = bool (ModuleInstaller::*)(SwuModule&);

  bool ForEachModule(ModuleStep step, bool (*wanted)(const SwuModule&));
  bool Update(SwuModule& module);
  bool InstallModuleAfterReset(SwuModule& module);

  bool DownloadModule(SwuModule& module);
  bool InstallModule(SwuModule& module);
  bool PlaceAndRun(const SwuModule& module);
  bool CopyModule(os::Path source, os::Path target);
  bool ExecModule(os::Path path, const SwuModule& module);
  bool RemoveModule(os::Path path);

  bool MatchesChecksum(os::Path path, const SwuModule& module);
  bool RunFileWorker(std::u16string_view error_title, const std::function<os::Status()>& work);
  bool SaveState(SwuModule& module, ModuleState state);
  void RecordInstalled(const SwuModule& module);
  std::u16string CreateModulePathName(const SwuModule& module) const;

  CSwuEngine& engine_;
  UpdateView& view_;
  CSwuUpdateLog& log_;
  const os::Path startup_folder_;
  bool& reset_wanted_;
  CSwuUpdateCatalog catalog_;
  const os::Path catalog_name_;
};

}  // namespace updater
