// The command file that tells NxceClone what to send.
#pragma once

#include "apps/unitclone/control_files.h"
#include "apps/unitclone/progress.h"
#include "apps/unitclone/selection.h"

namespace unitclone {

// Lists the folders and files of the selected disks, and then the two transfer files. The StartUp folder's files are
// copied into the temporary folder and listed there. Fails on a path that the code page cannot express.
Outcome WriteScript(const ControlPaths& paths, Selection selection, Progress& progress);

}  // namespace unitclone
