/*
 * Lists files and prunes folders; a search that fails counts as one that found nothing.
 */
#include "tools/common/files.h"

#include "platform/files/file_system.h"

namespace tools {

std::vector<std::u16string> FilesMatching(os::Path folder, os::Path pattern) {
  std::vector<std::u16string> paths;
  for (const os::FileInfo& entry : os::FindFiles(os::JoinPath(folder, pattern)).value_or({})) {
    if (!entry.is_folder()) paths.push_back(os::JoinPath(folder, entry.name));
  }
  return paths;
}

void RemoveEmptyFolders(os::Path folder) {
  // From \Temp\Install it goes on to \Temp and ends at the root, which has no name. A folder still
  // in use refuses removal, and that is ignored.
  for (; !os::FileNameOf(folder).empty(); folder = os::FolderOf(folder)) os::RemoveFolder(folder).Ignore();
}

}  // namespace tools
