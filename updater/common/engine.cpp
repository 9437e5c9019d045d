#include "updater/common/engine.h"

#include "platform/files/file_system.h"
#include "platform/ui/loop.h"
#include "updater/common/file_utilities.h"
#include "updater/common/transfer.h"

namespace updater {
namespace {

constexpr os::Path kConfigFile = u"SwuConfig.xml";
constexpr os::Path kTargetFile = u"SwuConfig.tgt";
constexpr os::Path kUpdateLogFile = u"SwuConfig.log";

constexpr std::u16string_view kMakingManagementFolder = u"管理フォルダ作成";
constexpr std::u16string_view kFetchingConfig = u"設定ファイル取得";
constexpr std::u16string_view kWriteFailed = u"書き込みに失敗しました";

// A file of that name is accepted too.
os::Status EnsurePath(os::Path folder) { return PathExists(folder) ? os::kOk : os::CreateFolder(folder); }

}  // namespace

bool CSwuEngine::GetFolderPath() {
  const auto documents = shell::SpecialFolder(shell::Folder::kDocuments);
  if (!Check(kMakingManagementFolder, documents.status())) return false;
  const std::u16string maker_folder = os::JoinPath(*documents, u"VANTO");
  management_folder_ = os::JoinPath(maker_folder, u"SWUUPDATE");
  download_folder_ = os::JoinPath(management_folder_, u"Download");
  parking_folder_ = os::JoinPath(management_folder_, u"Startup");
  return Check(kMakingManagementFolder, EnsurePath(maker_folder)) &&
         Check(u"管理フォルダ作成エラー", EnsurePath(management_folder_)) &&
         Check(u"一時フォルダ作成", EnsurePath(download_folder_)) &&
         Check(u"退避フォルダ作成", EnsurePath(parking_folder_));
}

bool CSwuEngine::ConfigExists() const { return PathExists(CreatePathName(kConfigFile, Folder::kManagement)); }

bool CSwuEngine::ReadLocalConfig() {
  if (!ConfigExists()) return SetError(u"フィールドパッケージマネージャ", u"設定ファイルが見つかりません");
  config_ = AnalyzeConfig(Folder::kManagement);
  return config_.has_value();
}

bool CSwuEngine::ReadConfig() {
  ui::DispatchPending();
  DeleteTarget();
  if (!ReadLocalConfig()) return ObtainFirstConfig();
  if (PathExists(CreateLogPathName(*config_))) UploadUpdateLog();
  const auto from_server = FetchConfig(config_->download);
  if (!from_server) return false;
  config_->Merge(*from_server);
  SaveConfig();
  return true;
}

bool CSwuEngine::SaveConfig() {
  if (!config_) return SetError({}, kNoConfiguration);
  const bool saved =
      Save(CreatePathName(kConfigFile, Folder::kManagement), ConfigDocument(*config_), u"設定ファイル保存");
  DeleteDownloaded(kConfigFile);
  return saved;
}

bool CSwuEngine::DownloadFirstConfig(const RouteTexts& texts) {
  auto route = RouteFromTexts(texts);
  if (!route) return SetError({}, kBadArgument);
  route->checks.battery = false;
  route->checks.wlan = false;
  // The working file is touched only once the new one is whole.
  const bool placed = DownloadConfig(*route) && MoveFileReplace(CreatePathName(kConfigFile, Folder::kDownload),
                                                                CreatePathName(kConfigFile, Folder::kManagement));
  DeleteDownloaded(kConfigFile);
  return placed;
}

std::optional<CSwuConfig> CSwuEngine::FetchConfig(const SwuRoute& route) {
  auto fetched = DownloadConfig(route) ? AnalyzeConfig(Folder::kDownload) : std::nullopt;
  if (!fetched) DeleteDownloaded(kConfigFile);
  return fetched;
}

bool CSwuEngine::DownloadConfig(const SwuRoute& route) {
  return CheckEnvironment(route) &&
         Check(kFetchingConfig, RunDownload(route, {.name = kConfigFile, .local_folder = download_folder_}));
}

std::optional<CSwuConfig> CSwuEngine::AnalyzeConfig(Folder folder) {
  Parsed<CSwuConfig> parsed = LoadConfig(CreatePathName(kConfigFile, folder));
  if (const auto fault = parsed.record ? parsed.record->Validate() : std::nullopt) parsed = {.message = *fault};
  return Check(u"設定ファイル解析", std::move(parsed));
}

std::optional<bool> CSwuEngine::CheckNeedUpdate() {
  CSwuUpdateLog log = ReadUpdateLog();
  std::vector<std::u16string> with_work;
  size_t number = 0;
  for (const std::u16string& name : config_->catalogs) {
    if (!DownloadCatalog(++number, name)) return std::nullopt;
    const std::optional<bool> has_work = CompareCatalog(number, name, log);
    if (!has_work) return std::nullopt;
    if (*has_work) with_work.push_back(name);
  }
  SaveUpdateLog(log);
  if (!SaveTarget(with_work)) return std::nullopt;
  return !with_work.empty();
}

bool CSwuEngine::DownloadCatalog(size_t /*number*/, os::Path name) {
  const SwuRoute& route = config_->download;
  return CheckEnvironment(route) &&
         Check(u"カタログファイル取得", RunDownload(route, {.name = name, .local_folder = download_folder_}));
}

std::optional<bool> CSwuEngine::CompareCatalog(size_t /*number*/, os::Path name, CSwuUpdateLog& log) {
  if (!PathExists(CreatePathName(name, Folder::kDownload))) {
    SetError(u"カタログファイル比較", u"カタログファイルが見つかりません");
    return std::nullopt;
  }
  auto catalog = AnalyzeCatalog(name);
  if (!catalog) {
    DeleteDownloaded(name);
    return std::nullopt;
  }
  const bool has_work = log.Compare(*catalog);
  if (has_work && !SaveCatalog(*catalog, name)) return std::nullopt;
  return has_work;
}

std::optional<CSwuUpdateCatalog> CSwuEngine::AnalyzeCatalog(os::Path name, Folder folder) {
  return Check(u"カタログファイル解析", LoadCatalog(CreatePathName(name, folder)));
}

bool CSwuEngine::SaveCatalog(const CSwuUpdateCatalog& catalog, os::Path name) {
  return Save(CreatePathName(name, Folder::kDownload), CatalogDocument(catalog), u"カタログファイル保存");
}

bool CSwuEngine::TargetExists() const { return PathExists(CreatePathName(kTargetFile, Folder::kDownload)); }

std::optional<std::vector<std::u16string>> CSwuEngine::ReadTarget() {
  auto target = Check(u"更新対象情報ファイル解析", LoadConfig(CreatePathName(kTargetFile, Folder::kDownload)));
  return target ? std::optional(std::move(target->catalogs)) : std::nullopt;
}

bool CSwuEngine::SaveTarget(std::vector<std::u16string> catalogs) {
  return Save(CreatePathName(kTargetFile, Folder::kDownload), ConfigDocument({.catalogs = std::move(catalogs)}),
              u"更新情報保存");
}

void CSwuEngine::DeleteTarget() { DeleteDownloaded(kTargetFile); }

CSwuUpdateLog CSwuEngine::ReadUpdateLog() {
  if (PathExists(CreatePathName(kUpdateLogFile, Folder::kManagement))) {
    if (auto saved = AnalyzeCatalog(kUpdateLogFile, Folder::kManagement)) return CSwuUpdateLog(*std::move(saved));
  }
  CSwuUpdateLog log = CSwuUpdateLog::NewFor(*config_);
  std::vector<std::u16string> imported;
  for (const os::FileInfo& file : os::FindFiles(CreatePathName(u"*.xml", Folder::kManagement)).value_or({})) {
    if (os::StartsWithNoCase(file.name, kConfigFile)) continue;
    auto older = AnalyzeCatalog(file.name, Folder::kManagement);
    if (!older) continue;
    for (SwuModule& module : older->modules) log.Add(std::move(module));
    imported.push_back(CreatePathName(file.name, Folder::kManagement));
  }
  if (SaveUpdateLog(log)) {
    for (const std::u16string& path : imported) os::DeleteFile(path).Ignore();
  }
  return log;
}

bool CSwuEngine::SaveUpdateLog(const CSwuUpdateLog& log) {
  return Save(CreatePathName(kUpdateLogFile, Folder::kManagement), CatalogDocument(log.catalog()), u"更新ログ保存");
}

bool CSwuEngine::UploadUpdateLog() {
  const SwuRoute& route = config_->upload;
  return CheckEnvironment(route) && Check(u"更新ログ送信", RunUpload(route, kTempFolder, CreateLogFileName(*config_)));
}

bool CSwuEngine::MoveFileReplace(os::Path source, os::Path destination) {
  return Check(u"ファイル移動", updater::MoveFileReplace(source, destination));
}

bool CSwuEngine::RemoveDirectoryTree(os::Path folder) { return Check(u"ディレクトリ削除", RemoveTree(folder)); }

bool CSwuEngine::CreateShortcut(std::u16string_view target, os::Path name, shell::Folder folder) {
  constexpr std::u16string_view kTitle = u"ショートカット作成";
  const auto place = shell::SpecialFolder(folder);
  if (!Check(kTitle, place.status())) return false;
  const std::u16string path = os::JoinPath(*place, name);
  ClearReadOnly(path);
  return Check(kTitle, shell::CreateShortcut(path, target));
}

bool CSwuEngine::ParkShortcuts(os::Path folder) {
  return Check(u"ショートカット退避", MoveFiles(folder, parking_folder_, {kRestartShortcut, u"desktop.ini"}));
}

bool CSwuEngine::SetError(std::u16string_view title, std::u16string_view message) {
  error_ = SwuError::Of(title, message);
  return false;
}

bool CSwuEngine::Check(std::u16string_view title, os::Status outcome) {
  return Check(title, SwuError::Of(title, outcome));
}

bool CSwuEngine::Check(std::u16string_view title, const SwuError& outcome) {
  return outcome.ok || SetError(title, outcome.message);
}

std::u16string CSwuEngine::CreatePathName(os::Path name, Folder folder) const {
  return os::JoinPath(folder == Folder::kManagement ? management_folder_ : download_folder_, name);
}

void CSwuEngine::DeleteDownloaded(os::Path name) const {
  DeleteAnyFile(CreatePathName(name, Folder::kDownload)).Ignore();
}

// The file is replaced in one step, so it is never missing or half written, not even after a power cut.
bool CSwuEngine::Save(os::Path path, const std::optional<std::string>& document, std::u16string_view title) {
  ui::DispatchPending();
  if (!document) return SetError(title, kWriteFailed);
  ClearReadOnly(path);
  const os::Status saved = os::ReplaceFile(path, os::TextBytes(*document));
  if (saved.error() == os::Error::kSharingViolation) return Check(title, saved);
  if (!saved) return SetError(title, kWriteFailed);
  // A backup that an interrupted save has left is out of date now.
  DeleteAnyFile(std::u16string(path) + u".sv").Ignore();
  return true;
}

}  // namespace updater
