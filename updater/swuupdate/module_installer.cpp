#include "updater/swuupdate/module_installer.h"

#include <algorithm>

#include "platform/crypto/md5.h"
#include "platform/files/file_system.h"
#include "updater/common/file_utilities.h"
#include "updater/common/transfer.h"
#include "updater/common/waiting.h"

namespace updater {
namespace {

constexpr std::u16string_view kFetchError = u"モジュール取得エラー";
constexpr std::u16string_view kExecutionError = u"モジュール実行エラー";
constexpr os::Path kCabinetInstaller = u"\\Windows\\wceload.exe";
constexpr size_t kDigestBlockSize = 16 * 1024;

// Empty for a file that cannot be read.
std::string FileMd5Hex(os::Path path) {
  auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kReadWrite);
  if (!file) return {};
  os::Md5 md5;
  std::array<uint8_t, kDigestBlockSize> block;
  while (const auto count = file->Read(block)) {
    if (*count == 0) return os::ToHex(md5.Finish());
    md5.Add(std::span(block).first(*count));
  }
  return {};
}

// Without a destination the module stays where it was downloaded to.
std::u16string CreateModuleTargetPathName(const SwuModule& module, os::Path source) {
  if (module.destination.empty()) return std::u16string(source);
  return os::JoinPath(module.destination, module.module);
}

void MakeReadOnly(os::Path path) {
  const auto info = os::GetFileInfo(path);
  if (info) os::SetAttributes(path, info->attributes | os::attribute::kReadOnly).Ignore();
}

bool HasWork(const SwuModule& module) { return module.state != ModuleState::kInstalled; }
bool IsDeferred(const SwuModule& module) { return module.state == ModuleState::kAfterReset; }

// That pass itself leaves a module fetched when it is interrupted just after fetching it again.
bool HasWorkAfterReset(const SwuModule& module) {
  return IsDeferred(module) || module.state == ModuleState::kToFetch || module.state == ModuleState::kFetched;
}

}  // namespace

ModuleInstaller::ModuleInstaller(const InstallContext& context, CSwuUpdateCatalog catalog, os::Path catalog_name)
    : engine_(context.engine),
      view_(context.view),
      log_(context.log),
      startup_folder_(context.startup_folder),
      reset_wanted_(context.reset_wanted),
      catalog_(std::move(catalog)),
      catalog_name_(catalog_name) {}

bool ModuleInstaller::UpdateModules() { return ForEachModule(&ModuleInstaller::Update, HasWork); }

bool ModuleInstaller::UpdateModulesAfterReset() {
  return ForEachModule(&ModuleInstaller::InstallModuleAfterReset, HasWorkAfterReset);
}

bool ModuleInstaller::has_work_after_reset() const { return std::ranges::any_of(catalog_.modules, IsDeferred); }

bool ModuleInstaller::ForEachModule(ModuleStep step, bool (*wanted)(const SwuModule&)) {
  const auto count = static_cast<size_t>(std::ranges::count_if(catalog_.modules, HasWork));
  size_t number = 0;
  for (SwuModule& module : catalog_.modules) {
    if (!wanted(module)) continue;
    view_.ShowModule(CountedLine{module.disp ? module.title : std::u16string(), ++number, count});
    if (!(this->*step)(module)) {
      SaveState(module, ModuleState::kToFetch);
      return false;
    }
  }
  engine_.SaveUpdateLog(log_);
  return true;
}

bool ModuleInstaller::Update(SwuModule& module) {
  if (module.state == ModuleState::kToFetch && !DownloadModule(module)) return false;
  if (module.state == ModuleState::kFetched && !InstallModule(module)) return false;
  if (!IsDeferred(module)) RecordInstalled(module);
  return true;
}

bool ModuleInstaller::InstallModuleAfterReset(SwuModule& module) {
  if (module.state == ModuleState::kToFetch && !DownloadModule(module)) return false;
  // An interruption from here on has it fetched again.
  SaveState(module, ModuleState::kToFetch);
  view_.Animate(Animation::kProcessing);
  if (!PlaceAndRun(module)) return false;
  SaveState(module, ModuleState::kInstalled);
  RecordInstalled(module);
  return true;
}

bool ModuleInstaller::DownloadModule(SwuModule& module) {
  view_.ShowStatus(u"更新対象取得中...");
  view_.ShowProgress(Progress::kDownloading);
  const SwuRoute& route = engine_.config()->download;
  if (!engine_.CheckEnvironment(route)) return false;
  view_.Animate(Animation::kTransferring);
  const TransferFile file{catalog_.savepath, module.module, engine_.download_folder()};
  if (!engine_.Check(kFetchError, RunDownload(route, file))) return false;
  if (!MatchesChecksum(CreateModulePathName(module), module)) return false;
  view_.ShowProgress(Progress::kDownloaded);
  SaveState(module, ModuleState::kFetched);
  return true;
}

bool ModuleInstaller::InstallModule(SwuModule& module) {
  view_.Animate(Animation::kProcessing);
  if (module.copytowork) {
    view_.ShowProgress(Progress::kDownloaded);
    // The pass after the reset knows only what the file says.
    return SaveState(module, ModuleState::kAfterReset);
  }
  if (!PlaceAndRun(module) || !RemoveModule(CreateModulePathName(module))) return false;
  SaveState(module, ModuleState::kInstalled);
  return true;
}

bool ModuleInstaller::PlaceAndRun(const SwuModule& module) {
  const std::u16string source = CreateModulePathName(module);
  const std::u16string target = CreateModuleTargetPathName(module, source);
  view_.ShowProgress(Progress::kInstalling);
  if (!CopyModule(source, target)) return false;
  if (module.read_only) MakeReadOnly(target);
  if (!MatchesChecksum(target, module)) return false;
  view_.ShowProgress(Progress::kInstalled);
  if (module.reset) reset_wanted_ = true;

  if (module.execution) {
    view_.ShowProgress(Progress::kExecuting);
    if (!ExecModule(target, module)) return false;
    // What the module has put there must not start before the run is over either.
    engine_.ParkShortcuts(startup_folder_);
    view_.ShowProgress(Progress::kExecuted);
  }
  if (module.deleted) {
    view_.ShowProgress(Progress::kDeleting);
    if (!RemoveModule(target)) return false;
    view_.ShowProgress(Progress::kDeleted);
  }
  return true;
}

bool ModuleInstaller::CopyModule(os::Path source, os::Path target) {
  view_.ShowStatus(u"更新対象配置中...");
  return os::EqualsNoCase(source, target) ||
         RunFileWorker(u"モジュール配置エラー", [&] { return MoveFileReplace(source, target); });
}

bool ModuleInstaller::ExecModule(os::Path path, const SwuModule& module) {
  view_.ShowStatus(u"更新対象実行中...");
  const auto process = os::StartsWithNoCase(module.type, u"cab")
                           ? shell::Execute(kCabinetInstaller, Fill("/noaskdest \"{}\" /", path))
                           : shell::Execute(path, module.parameter);
  if (!engine_.Check(kExecutionError, process.status())) return false;
  WaitDispatching(*process);
  return process->ExitCode() == 0 || engine_.SetError(kExecutionError, u"モジュールが正常に終了しませんでした");
}

bool ModuleInstaller::RemoveModule(os::Path path) {
  view_.ShowStatus(u"更新対象削除中...");
  return !PathExists(path) || RunFileWorker(u"モジュール削除エラー", [&] { return DeleteAnyFile(path); });
}

bool ModuleInstaller::MatchesChecksum(os::Path path, const SwuModule& module) {
  if (module.checksum.empty()) return true;
  view_.Animate(Animation::kProcessing);
  return os::EqualsNoCase(FileMd5Hex(path), os::ToUtf8(module.checksum)) ||
         engine_.SetError(kFetchError, u"チェックサムが異なっています");
}

bool ModuleInstaller::RunFileWorker(std::u16string_view error_title, const std::function<os::Status()>& work) {
  return engine_.Check(error_title, RunOnWorker([&] { return SwuError::Of(error_title, work()); }));
}

bool ModuleInstaller::SaveState(SwuModule& module, ModuleState state) {
  module.state = state;
  return engine_.SaveCatalog(catalog_, catalog_name_);
}

void ModuleInstaller::RecordInstalled(const SwuModule& module) {
  log_.Stamp(module.module, module.version);
  engine_.SaveUpdateLog(log_);
}

std::u16string ModuleInstaller::CreateModulePathName(const SwuModule& module) const {
  return TransferFile{catalog_.savepath, module.module, engine_.download_folder()}.LocalPath();
}

}  // namespace updater
