#include "apps/unitclone/startup_files.h"

#include <algorithm>

#include "apps/unitclone/control_files.h"
#include "platform/files/file_system.h"

namespace unitclone {
namespace {

std::vector<std::u16string> FilesIn(os::Path folder) {
  std::vector<std::u16string> files;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) {
    if (!entry.is_folder()) files.push_back(os::JoinPath(folder, entry.name));
  }
  return files;
}

// Outside the StartUp folder, so that the old file is not started as well.
std::u16string SetAsidePath(os::Path name) {
  constexpr os::Path kEnding = u"#$%";
  name.remove_suffix(std::min(name.size(), kEnding.size()));
  return std::u16string(u"\\Windows\\").append(name).append(kEnding);
}

void Install(os::Path file) {
  const std::u16string target = os::JoinPath(kStartUpFolder, os::FileNameOf(file));
  const auto copy = [&] { return os::CopyFile(file, target, os::IfExists::kOverwrite).ok(); };
  if (copy()) return;

  const std::u16string aside = SetAsidePath(os::FileNameOf(file));
  Discard(aside);
  const bool moved = os::MoveFile(target, aside).ok();
  if (!copy() && moved) os::MoveFile(aside, target).Ignore();
}

}  // namespace

void InstallStartUpFiles(os::Path temporary_folder) {
  for (const std::u16string& file : FilesIn(temporary_folder)) {
    Install(file);
    Discard(file);
  }
  os::RemoveFolder(temporary_folder).Ignore();
}

void DiscardStartUpCopies(os::Path temporary_folder) {
  for (const std::u16string& file : FilesIn(temporary_folder)) Discard(file);
}

}  // namespace unitclone
