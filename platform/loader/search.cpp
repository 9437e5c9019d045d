/*
 * Tries the places where an executable may lie, in order, and returns the first result other than
 * "not found".
 */
#include "platform/loader/search.h"

namespace posix {

os::Result<Executable> SearchExecutable(os::Path name, os::Path extension, os::Path first_folder) {
  std::u16string path(name);
  if (os::ExtensionOf(name).empty()) path += extension;
  if (!os::FolderOf(name).empty()) return HoldExecutable(path);

  for (const os::Path folder : {first_folder, kWindowsFolder}) {
    if (folder.empty()) continue;
    auto executable = HoldExecutable(os::JoinPath(folder, path));
    // Other errors end the search too, so an unusable file is reported and not passed over for a
    // namesake in a later folder.
    if (executable.error() != os::Error::kFileNotFound && executable.error() != os::Error::kPathNotFound) {
      return executable;
    }
  }
  return HoldExecutable(path);
}

}  // namespace posix
