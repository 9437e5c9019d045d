// The sending side's two transfer files. Each is written even if none of its items is selected.
#pragma once

#include "apps/unitclone/progress.h"
#include "apps/unitclone/selection.h"
#include "platform/files/path.h"

namespace unitclone {

// A value that cannot be read or is too large is left out, and so are the contents of a key that cannot be opened.
Outcome ExportRegistry(os::Path file, Selection selection, Progress& progress);

// Fails unless every database is read whole, since the receiver replaces its own with them.
Outcome ExportDatabases(os::Path file, Selection selection, Progress& progress);

}  // namespace unitclone
