#include "updater/common/file_utilities.h"

#include <algorithm>

#include "platform/files/file_system.h"

namespace updater {
namespace {

os::Status CreateParentDirectories(os::Path path) {
  const os::Path folder = os::FolderOf(path);
  return folder.empty() ? os::kOk : os::CreateFolders(folder);
}

os::Status MoveInOneStep(os::Path source, os::Path destination) {
  const auto replaced = os::GetFileInfo(destination);
  ClearReadOnly(destination);
  const os::Status moved = os::MoveFileOver(source, destination);
  if (!moved && replaced && replaced->is_read_only()) os::SetAttributes(destination, replaced->attributes).Ignore();
  return moved;
}

// A running program cannot be replaced, but it can be renamed.
os::Status MoveAfterRenaming(os::Path source, os::Path destination, os::Path aside) {
  DeleteAnyFile(aside).Ignore();
  if (const os::Status renamed = os::MoveFile(destination, aside); !renamed) return renamed;
  const os::Status moved = os::MoveFile(source, destination);
  if (!moved) os::MoveFile(aside, destination).Ignore();
  return moved;
}

}  // namespace

bool PathExists(os::Path path) { return os::GetFileInfo(path).ok(); }

void ClearReadOnly(os::Path path) {
  const auto info = os::GetFileInfo(path);
  if (info && info->is_read_only()) os::SetAttributes(path, info->attributes & ~os::attribute::kReadOnly).Ignore();
}

os::Status DeleteAnyFile(os::Path path) {
  if (!PathExists(path)) return os::kOk;
  ClearReadOnly(path);
  return os::DeleteFile(path);
}

os::Status MoveFileReplace(os::Path source, os::Path destination) {
  ClearReadOnly(source);
  if (const os::Status folders = CreateParentDirectories(destination); !folders) return folders;
  const std::u16string aside = std::u16string(destination) + u".tmp";
  os::Status moved = MoveInOneStep(source, destination);
  if (moved.error() == os::Error::kSharingViolation && PathExists(destination)) {
    moved = MoveAfterRenaming(source, destination, aside);
  }
  if (moved) DeleteAnyFile(aside).Ignore();
  return moved;
}

os::Status MoveFiles(os::Path from_folder, os::Path to_folder, std::initializer_list<os::Path> except) {
  if (!os::FolderExists(from_folder)) return os::kOk;
  const auto entries = os::ListFolder(from_folder);
  if (!entries) return entries.status();
  for (const os::FileInfo& entry : *entries) {
    if (entry.is_folder() || std::ranges::count(except, entry.name) != 0) continue;
    const os::Status moved =
        MoveFileReplace(os::JoinPath(from_folder, entry.name), os::JoinPath(to_folder, entry.name));
    if (!moved) return moved;
  }
  return os::kOk;
}

os::Status RemoveTree(os::Path folder) {
  if (!os::FolderExists(folder)) return os::kOk;
  const auto entries = os::ListFolder(folder);
  if (!entries) return entries.status();
  for (const os::FileInfo& entry : *entries) {
    const std::u16string path = os::JoinPath(folder, entry.name);
    if (const os::Status gone = entry.is_folder() ? RemoveTree(path) : DeleteAnyFile(path); !gone) return gone;
  }
  return os::RemoveFolder(folder);
}

}  // namespace updater
