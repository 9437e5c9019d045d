// FixRollback.exe: tidies up at the boot after the service pack was installed or removed.
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "tools/common/files.h"
#include "tools/common/service_pack.h"

namespace tools {
namespace {

constexpr size_t kLargestPackagePath = 128;  // in bytes

void DiscardBackups() {
  for (const std::u16string& backup : FilesMatching(kBackupFolder, u"*.*")) os::DeleteFile(backup).Ignore();
}

// The next removal of the service pack fetches the program from there.
void LeaveStartUpFolder() {
  os::CreateFolders(kBackupFolder).Ignore();
  os::MoveFile(os::ProgramPath(), os::JoinPath(kBackupFolder, kRollbackProgram)).Ignore();
}

// A read-only package file refuses, which is how a user keeps it.
void DeletePackageFile() {
  const auto value = os::ReadValue(kPackageRecord, kPackageFileValue);
  if (!value || value->data.size() > kLargestPackagePath) return;
  if (const auto path = value->AsString()) os::DeleteFile(*path).Ignore();
}

}  // namespace
}  // namespace tools

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  tools::DiscardBackups();
  tools::LeaveStartUpFolder();
  tools::RemoveEmptyFolders(tools::kExtractionFolder);
  tools::DeletePackageFile();
  return 0;
}
