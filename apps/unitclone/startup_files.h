// The StartUp folder's files, which travel in the temporary folder.
#pragma once

#include "platform/files/path.h"

namespace unitclone {

// On the receiver: moves them into the StartUp folder and removes the temporary folder. An old file that is in use goes
// to \Windows, with "#$%" for the last three characters of its name. One that cannot be replaced stays as it was.
void InstallStartUpFiles(os::Path temporary_folder);

// On the sender: deletes the copies. The folder stays.
void DiscardStartUpCopies(os::Path temporary_folder);

}  // namespace unitclone
