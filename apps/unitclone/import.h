// Applying the contents of the two transfer files. Records take effect as they come, and a failure undoes none.
#pragma once

#include "apps/unitclone/progress.h"
#include "platform/base/bytes.h"

namespace unitclone {

// Merges keys and values, and deletes none. Sets `registry_changed` at the first key, and never clears it.
Outcome ImportRegistry(os::Bytes file, Progress& progress, bool& registry_changed);

// Replaces each database that the file holds, once its whole section has proved sound.
Outcome ImportDatabases(os::Bytes file, Progress& progress);

}  // namespace unitclone
