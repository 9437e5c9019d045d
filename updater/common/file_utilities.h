// Moving and removing files so that neither a failure nor a power cut loses one.
#pragma once

#include <initializer_list>

#include "platform/base/result.h"
#include "platform/files/path.h"

namespace updater {

// A file or a folder.
bool PathExists(os::Path path);

void ClearReadOnly(os::Path path);

// Also one that is read-only. A file that is not there counts as deleted.
os::Status DeleteAnyFile(os::Path path);

// Moves a file over the destination, even a read-only or running one, and creates the folders on the way. After a
// failure both files are still there.
os::Status MoveFileReplace(os::Path source, os::Path destination);

// Moves the files of a folder, but for those named, into another. It stops at the first failure. A folder that is not
// there has no files.
os::Status MoveFiles(os::Path from_folder, os::Path to_folder, std::initializer_list<os::Path> except);

// With all that is in it. A folder that is not there counts as removed.
os::Status RemoveTree(os::Path folder);

}  // namespace updater
