#include "updater/swuupdate/update_run.h"

#include "updater/common/file_utilities.h"
#include "updater/common/processes.h"
#include "updater/swuupdate/module_installer.h"
#include "updater/swuupdate/run_registry.h"

namespace updater {
namespace {

constexpr os::Path kWatchdogPath = u"\\Windows\\SwuWatchdog.exe";
constexpr std::u16string_view kCompletedHeader = u"モジュール更新が完了しました";
constexpr std::u16string_view kStoppedByUser = u"処理の中止が指示されました";

}  // namespace

// ---- The steps ----

std::optional<Step> UpdateRun::Begin() {
  BeginRunRegistry();
  const auto startup_folder = shell::SpecialFolder(shell::Folder::kStartUp);
  if (!startup_folder || !GetFolderPath()) {
    view_.ShowMessage({u"格納フォルダが見つかりません", ui::StockIcon::kError});
    return std::nullopt;
  }
  startup_folder_ = *startup_folder;
  if (mode_ == SwuStartMode::kInteractive) return Step::kIdle;
  if (mode_ == SwuStartMode::kAutomatic) return Step::kCheck;
  if (mode_ == SwuStartMode::kAfterReset) return Step::kUpdateAfterReset;
  if (AnalyzeLocalConfig()) return Step::kUpdateModule;
  view_.ShowMessage({error().message});
  return Step::kIdle;
}

Step UpdateRun::Take(Step step) {
  view_.ShowModule(std::nullopt);
  switch (step) {
    case Step::kCheck: return OnCheck();
    case Step::kUpdateConfig: return OnUpdateConfig();
    case Step::kUpdateCatalog: return OnUpdateCatalog();
    case Step::kUpdateModule: return OnUpdateModule();
    case Step::kUpdateAfterReset: return OnUpdateAfterReset();
    default: return step;
  }
}

void UpdateRun::Abandon() { EndRunRegistry(); }

Step UpdateRun::OnCheck() {
  view_.ShowHeader(u"モジュール更新を実行しています");
  view_.ShowItem(std::nullopt);
  view_.ShowStatus(u"更新対象確認中...");
  const bool resume = TargetExists() && Ask(u"未完了の更新対象があります\r\n\r\n前回の続きから更新を実行しますか？");
  return resume && AnalyzeLocalConfig() ? Step::kUpdateModule : Step::kUpdateConfig;
}

Step UpdateRun::OnUpdateConfig() {
  view_.ShowItem(std::nullopt);
  return ReadConfig() ? Step::kUpdateCatalog : StopUpdate();
}

Step UpdateRun::OnUpdateCatalog() {
  const CSwuConfig& settings = *config();
  if (!CheckEnvironment(settings.download) || !HostAnswers(settings.download) || !HostAnswers(settings.upload)) {
    return StopUpdate();
  }
  view_.ShowStatus(u"カタログ取得中...");
  view_.ShowItem(CountedLine{{}, 0, settings.catalogs.size()});
  const std::optional<bool> needed = CheckNeedUpdate();
  if (!needed) return StopUpdate();
  return *needed ? Step::kUpdateModule : NoNeedUpdate();
}

Step UpdateRun::OnUpdateModule() {
  view_.ShowStatus(u"モジュール更新中...");
  shell::Execute(kWatchdogPath).Ignore();
  const auto target = ArrangeRestart(u"/a") ? ReadTarget() : std::nullopt;
  if (!target) return StopUpdate();
  view_.ComeToFront();
  CSwuUpdateLog log = ReadUpdateLog();
  view_.ShowStatus(u"更新対象情報取得中...");
  auto left = InstallCatalogs(*target, Pass::kFirst, log);
  if (!left) return StopUpdate();
  if (!left->empty()) return PrepareRestartAfterReset(*std::move(left));
  if (mode_ == SwuStartMode::kResumeAndReset) outcome_.reset = true;
  return CompleteUpdate(log);
}

Step UpdateRun::OnUpdateAfterReset() {
  view_.ShowStatus(u"モジュール更新後処理中...");
  const auto target = ReadTarget();
  view_.ShowItem(std::nullopt);
  if (!target || !ReadLocalConfig()) return StopUpdate();
  CSwuUpdateLog log = ReadUpdateLog();
  view_.ShowStatus(u"後処理情報取得中...");
  return InstallCatalogs(*target, Pass::kAfterReset, log) ? CompleteUpdate(log) : StopUpdate();
}

bool UpdateRun::AnalyzeLocalConfig() {
  config() = AnalyzeConfig(Folder::kManagement);
  return config().has_value();
}

std::optional<UpdateRun::Names> UpdateRun::InstallCatalogs(const Names& target, Pass pass, CSwuUpdateLog& log) {
  const InstallContext context{*this, view_, log, startup_folder_, outcome_.reset};
  Names left;
  size_t number = 0;
  view_.ShowItem(CountedLine{{}, number, target.size()});
  for (const std::u16string& name : target) {
    view_.ShowItem(CountedLine{name, ++number, target.size()});
    auto catalog = AnalyzeCatalog(name);
    if (!catalog) {
      DeleteTarget();
      return std::nullopt;
    }
    view_.ShowItem(CountedLine{catalog->title, number, target.size()});
    ModuleInstaller installer(context, *std::move(catalog), name);
    if (!(pass == Pass::kFirst ? installer.UpdateModules() : installer.UpdateModulesAfterReset())) return std::nullopt;
    if (installer.has_work_after_reset()) left.push_back(name);
  }
  view_.Animate(Animation::kStopped);
  return left;
}

// ---- The ends ----

Step UpdateRun::CompleteUpdate(const CSwuUpdateLog& log) {
  view_.ShowMessage({.text = outcome_.reset ? u"更新が完了しました\r\n\r\n再起動を行います" : u"更新が完了しました\r\n",
                     .closes_itself = config()->complete});
  view_.ShowHeader(kCompletedHeader);
  // A shortcut that a module has just installed wins over its parked namesake.
  ParkStartupShortcuts();
  RestoreStartupFolder();
  RemoveDirectoryTree(download_folder());
  EndRunRegistry();
  if (WriteCsvLog(log, *config())) UploadUpdateLog();
  return Step::kEnded;
}

Step UpdateRun::PrepareRestartAfterReset(Names catalogs) {
  view_.ShowMessage(
      {.text = u"更新が完了しました\r\n\r\n再起動後に後処理を行います", .closes_itself = config()->complete});
  if (!SaveTarget(std::move(catalogs))) return StopUpdate();
  view_.ShowHeader(kCompletedHeader);
  if (!ArrangeRestart(u"/s")) return StopUpdate();
  outcome_.reset = true;
  return Step::kEnded;
}

Step UpdateRun::NoNeedUpdate() {
  view_.Animate(Animation::kStopped);
  view_.ShowMessage({.text = u"更新対象はありませんでした", .closes_itself = config()->noupdate});
  RestoreStartupFolder();
  RemoveDirectoryTree(download_folder());
  EndRunRegistry();
  outcome_.reset = false;
  return Step::kEnded;
}

Step UpdateRun::StopUpdate() {
  view_.Animate(Animation::kStopped);
  view_.ShowHeader(u"モジュール更新に失敗しました");
  const std::u16string reason = error().message.empty() ? std::u16string() : error().message + u"\r\n\r\n";
  EndRunRegistry();
  const int answer =
      view_.ShowMessage({.text = reason + u"モジュール更新を中止します\r\n\r\nリセット後、更新を再開しますか?",
                         .icon = ui::StockIcon::kError,
                         .buttons = ui::Buttons::kYesNo,
                         .caption = error().title});
  outcome_ = {.reset = answer == ui::kYes, .exit_code = 1};
  if (answer != ui::kYes) EndProcesses(kWatchdogProgram);
  if (answer == ui::kNo) RestoreStartupFolder();
  return Step::kEnded;
}

// ---- The StartUp folder ----

bool UpdateRun::ArrangeRestart(std::u16string_view start_switch) {
  return ParkStartupShortcuts() && CreateRestartShortcut(start_switch);
}

// Shortcuts that cannot be moved back stay parked for the next run.
void UpdateRun::RestoreStartupFolder() {
  const bool restored = RestoreStartupShortcuts();
  DeleteRestartShortcut();
  if (restored) RemoveDirectoryTree(parking_folder());
}

bool UpdateRun::ParkStartupShortcuts() { return ParkShortcuts(startup_folder_); }

bool UpdateRun::RestoreStartupShortcuts() {
  return Check(u"ショートカット復元", MoveFiles(parking_folder(), startup_folder_, {u"desktop.ini"}));
}

bool UpdateRun::CreateRestartShortcut(std::u16string_view start_switch) {
  return CreateShortcut(Fill("\"{}\" {}", os::ProgramPath(), start_switch), kRestartShortcut, shell::Folder::kStartUp);
}

bool UpdateRun::DeleteRestartShortcut() {
  return Check(u"ショートカット削除", DeleteAnyFile(os::JoinPath(startup_folder_, kRestartShortcut)));
}

// ---- The engine's operations, with their checks and what they show ----

bool UpdateRun::CheckEnvironment(const SwuRoute& route) {
  using Subject = EnvironmentWait::Subject;
  const RouteChecks& checks = route.checks;
  if (checks.battery && !view_.Await({Subject::kBattery, checks.battery_level, /*silent=*/false})) {
    return SetError(u"電池残量確認", kStoppedByUser);
  }
  if (route.UsesNetwork() && !view_.Await({Subject::kWireless, checks.wlan_level, /*silent=*/!checks.wlan})) {
    return SetError(u"無線強度確認", kStoppedByUser);
  }
  return true;
}

bool UpdateRun::UploadUpdateLog() {
  view_.Animate(Animation::kTransferring);
  view_.ShowStatus(u"更新ログ送信中...");
  const bool sent = CSwuEngine::UploadUpdateLog();
  view_.Animate(Animation::kProcessing);
  return sent;
}

bool UpdateRun::ObtainFirstConfig() {
  const std::u16string question = error().message + u"\r\n\r\n更新サーバから設定ファイルをダウンロードしますか？";
  // The user has seen the message, and is not told again when the run stops.
  SetError(error().title, {});
  const auto route = Ask(question) ? view_.AskForRoute() : std::nullopt;
  if (!route || !CheckEnvironment(*route) || !HostAnswers(*route)) return false;
  config() = FetchConfig(*route);
  if (config()) SaveConfig();
  return config().has_value();
}

bool UpdateRun::DownloadConfig(const SwuRoute& route) {
  view_.Animate(Animation::kTransferring);
  if (!CheckEnvironment(route) || !HostAnswers(route)) return false;
  view_.ShowStatus(u"設定情報取得中...");
  return CSwuEngine::DownloadConfig(route);
}

std::optional<CSwuConfig> UpdateRun::AnalyzeConfig(Folder folder) {
  view_.Animate(Animation::kProcessing);
  view_.ShowStatus(u"設定情報解析中...");
  power_.Hold();
  return CSwuEngine::AnalyzeConfig(folder);
}

bool UpdateRun::DownloadCatalog(size_t number, os::Path name) {
  view_.Animate(Animation::kTransferring);
  view_.ShowProgress(Progress::kDownloading);
  view_.ShowStatus(u"カタログ情報取得中...");
  view_.ShowItem(CountedLine{name, number, config()->catalogs.size()});
  return CSwuEngine::DownloadCatalog(number, name);
}

std::optional<bool> UpdateRun::CompareCatalog(size_t number, os::Path name, CSwuUpdateLog& log) {
  view_.Animate(Animation::kProcessing);
  view_.ShowProgress(Progress::kDownloaded);
  view_.ShowStatus(u"カタログ情報比較中...");
  return CSwuEngine::CompareCatalog(number, name, log);
}

bool UpdateRun::HostAnswers(const SwuRoute& route) { return Check(u"接続ホスト存在確認", CheckHost(route)); }

bool UpdateRun::Ask(std::u16string_view question) {
  return view_.ShowMessage({question, ui::StockIcon::kQuestion, ui::Buttons::kYesNo}) == ui::kYes;
}

}  // namespace updater
