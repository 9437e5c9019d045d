#include "tools/mr4800setup/package_files.h"

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/loader/file_version.h"
#include "tools/common/packages.h"
#include "tools/common/service_pack.h"
#include "tools/common/system_image.h"
#include "tools/mr4800setup/version.h"

namespace tools {
namespace {

constexpr int kNewestLoaderToReplace = 1999;
constexpr os::Path kFormerLoader = u"Setup.exe.prs";

std::u16string Extracted(const FileRow& row) { return os::JoinPath(kExtractionFolder, row.name); }
std::u16string Destination(const FileRow& row) { return os::JoinPath(row.folder, row.name); }
std::u16string BackupOf(os::Path file) { return os::JoinPath(kBackupFolder, os::FileNameOf(file)); }

// A backup that no file replaces may be the only copy.
void MoveAside(os::Path file, os::Path backup) {
  if (!os::FileExists(file)) return;
  os::DeleteFile(backup).Ignore();
  os::MoveFile(file, backup).Ignore();
}

bool CopyOrRestore(const FileRow& row, os::Path target, os::Path backup) {
  if (os::CreateFolders(os::FolderOf(target)) && os::CopyFile(Extracted(row), target, os::IfExists::kOverwrite)) {
    return true;
  }
  os::MoveFile(backup, target).Ignore();
  return false;
}

bool IsEditionFor(uint32_t generation, os::Path name) {
  return os::EndsWithNoCase(name, generation == kLatestGeneration ? u".QE3" : u".QE2");
}

bool PlaceEdition(const FileRow& row) {
  const os::Path name = WithoutEdition(row.name);
  const bool is_package = name.find(u".cab") != os::Path::npos || name.find(u".CAB") != os::Path::npos;
  const std::u16string target = os::JoinPath(is_package ? kStagingFolder : row.folder, name);
  const std::u16string backup = BackupOf(name);
  os::DeleteFile(backup).Ignore();
  MoveAside(target, backup);
  return CopyOrRestore(row, target, backup);
}

bool PlaceUnderOwnName(const FileRow& row, os::Path backup) {
  const std::u16string target = Destination(row);
  const CopyMode excluded = os::FileExists(target) ? CopyMode::kOnlyWhereMissing : CopyMode::kOnlyOverExisting;
  return row.mode == excluded || CopyOrRestore(row, target, backup);
}

// Its version reads "2, 0, 0, 0".
bool IsNewerLoader(os::Path file) {
  const auto version = os::ReadFileVersion(file);
  return version && VersionNumber(version->text, {0, 3, 6, 9}) > kNewestLoaderToReplace;
}

bool PlaceLoader(const FileRow& row) {
  if (IsNewerLoader(Destination(row))) return true;
  const std::u16string former = os::JoinPath(row.folder, kFormerLoader);
  MoveAside(Destination(row), former);
  return PlaceUnderOwnName(row, former);
}

bool Place(const FileRow& row, uint32_t generation) {
  if (!row.active || !row.generations.Include(generation)) return true;
  if (row.name == kLoaderProgram) return PlaceLoader(row);
  const bool edition_placed = !IsEditionFor(generation, row.name) || PlaceEdition(row);
  return PlaceUnderOwnName(row, BackupOf(row.name)) && edition_placed;
}

}  // namespace

void BackUpFiles(std::span<const FileRow> rows) {
  os::CreateFolders(kBackupFolder).Ignore();
  for (const FileRow& row : rows) {
    if (row.active && row.name != kLoaderProgram) MoveAside(Destination(row), BackupOf(row.name));
  }
}

bool PlaceFiles(std::span<const FileRow> rows, uint32_t generation) {
  bool all_placed = true;
  // The rows after a failure still need their files, for the old ones have been moved away.
  for (const FileRow& row : rows) all_placed &= Place(row, generation);
  for (const FileRow& row : rows) os::DeleteFile(Extracted(row)).Ignore();
  return all_placed;
}

void RestoreFile(const FileRow& row) { os::MoveFile(BackupOf(row.name), Destination(row)).Ignore(); }

}  // namespace tools
