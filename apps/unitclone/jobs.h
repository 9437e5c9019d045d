// A send and a receive, from their first step to the clean-up. NxceClone carries the files, in a process of its own.
#pragma once

#include "apps/unitclone/control_files.h"
#include "apps/unitclone/progress.h"
#include "apps/unitclone/selection.h"

namespace unitclone {

Outcome RunSendJob(const ControlPaths& paths, Selection selection, Progress& progress);

// Sets `registry_changed` once a key has arrived, even if the job then fails.
Outcome RunReceiveJob(const ControlPaths& paths, Progress& progress, bool& registry_changed);

}  // namespace unitclone
