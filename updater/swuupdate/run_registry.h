// The registry during a run. What cannot be read or written is passed over.
#pragma once

namespace updater {

// Keeps a service pack from resetting the terminal, and the file link's setup utility from starting at a boot.
void BeginRunRegistry();
void EndRunRegistry();

// The updater's own package counts as not installed while the program runs, so that a newer one can replace it.
void MarkPackageInstalled(bool installed);

}  // namespace updater
