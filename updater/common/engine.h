// The update engine: the updater's folders, its configuration, and the steps from there to the list of catalogs that
// need work. Installing modules is the updater program's business.
//
// An operation that returns false or nothing has stored the reason in error(). All of them run on the caller's thread
// and keep its messages flowing.
#pragma once

#include "platform/shell/shell.h"
#include "updater/common/catalog.h"
#include "updater/common/config.h"
#include "updater/common/error.h"
#include "updater/common/update_log.h"

namespace updater {

// The shortcut in the StartUp folder by which a run resumes after a reset.
inline constexpr os::Path kRestartShortcut = u"SwuUpdate.lnk";

class CSwuEngine {
 public:
  enum class Folder : uint8_t { kManagement, kDownload };

  virtual ~CSwuEngine() = default;

  // ---- Folders ----

  // Works out the three folders and creates those that are missing. It comes before all else.
  bool GetFolderPath();
  const std::u16string& management_folder() const { return management_folder_; }
  const std::u16string& download_folder() const { return download_folder_; }
  // Where the StartUp folder's shortcuts wait during a run.
  const std::u16string& parking_folder() const { return parking_folder_; }

  // ---- The configuration ----

  std::optional<CSwuConfig>& config() { return config_; }

  bool ConfigExists() const;
  // Loads the terminal's own configuration; none is loaded after a failure.
  bool ReadLocalConfig();
  // The configuration step: loads it, sends a pending update log, merges the server's copy into it and saves it.
  bool ReadConfig();
  bool SaveConfig();
  // Replaces the terminal's configuration file with the server's, as it comes.
  bool DownloadFirstConfig(const RouteTexts& route);

  // ---- Catalogs, the target and the update log. Those that take no file name need a loaded configuration. ----

  // Fetches and compares every catalog, saves the update log and the target, and tells whether there is work.
  std::optional<bool> CheckNeedUpdate();

  std::optional<CSwuUpdateCatalog> AnalyzeCatalog(os::Path name, Folder folder = Folder::kDownload);
  bool SaveCatalog(const CSwuUpdateCatalog& catalog, os::Path name);

  // The target names the catalogs in the download folder that have work left.
  bool TargetExists() const;
  std::optional<std::vector<std::u16string>> ReadTarget();
  bool SaveTarget(std::vector<std::u16string> catalogs);
  void DeleteTarget();

  // Without a readable log it makes one, from the catalogs that older versions kept in the management folder.
  CSwuUpdateLog ReadUpdateLog();
  bool SaveUpdateLog(const CSwuUpdateLog& log);

  // ---- Utilities that report through error() ----

  bool MoveFileReplace(os::Path source, os::Path destination);
  bool RemoveDirectoryTree(os::Path folder);
  // `name` is the shortcut's file name. One that exists is replaced.
  bool CreateShortcut(std::u16string_view target, os::Path name, shell::Folder folder);
  // Moves a folder's files into the parking folder, but for the restart shortcut.
  bool ParkShortcuts(os::Path folder);

  // ---- Errors ----

  const SwuError& error() const { return error_; }
  // Always returns false, as the operation that fails with it does.
  bool SetError(std::u16string_view title, std::u16string_view message);
  // Each tells whether the outcome was good, and stores it under the title otherwise.
  bool Check(std::u16string_view title, os::Status outcome);
  bool Check(std::u16string_view title, const SwuError& outcome);

  // ---- What the updater program overrides ----

  // Whether the route may be used now.
  virtual bool CheckEnvironment(const SwuRoute& /*route*/) { return true; }
  // Sends the CSV update log.
  virtual bool UploadUpdateLog();

 protected:
  // Called when the terminal has no usable configuration; true when one has been loaded.
  virtual bool ObtainFirstConfig() { return false; }
  // Into the download folder.
  virtual bool DownloadConfig(const SwuRoute& route);
  virtual std::optional<CSwuConfig> AnalyzeConfig(Folder folder);
  // `number` is the catalog's place in the configuration, from 1. The comparison tells whether it has work.
  virtual bool DownloadCatalog(size_t number, os::Path name);
  virtual std::optional<bool> CompareCatalog(size_t number, os::Path name, CSwuUpdateLog& log);

  // The server's configuration. The downloaded file stays only when it could be used.
  std::optional<CSwuConfig> FetchConfig(const SwuRoute& route);

 private:
  std::u16string CreatePathName(os::Path name, Folder folder) const;
  void DeleteDownloaded(os::Path name) const;
  bool Save(os::Path path, const std::optional<std::string>& document, std::u16string_view title);

  template <typename Record>
  std::optional<Record> Check(std::u16string_view title, Parsed<Record> parsed) {
    if (!parsed.record) SetError(title, parsed.message);
    return std::move(parsed.record);
  }

  SwuError error_;
  std::optional<CSwuConfig> config_;
  std::u16string management_folder_;
  std::u16string download_folder_;
  std::u16string parking_folder_;
};

inline constexpr std::u16string_view kBadArgument = u"引数に誤りがあります";
inline constexpr std::u16string_view kNoConfiguration = u"設定情報がありません";

}  // namespace updater
