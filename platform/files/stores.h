// Stores: the flash disk and the cards, each of which shows as a folder in the root while it is mounted. A new unit has
// "FlashDisk" mounted. What is mounted outlives a reset, and a store keeps its files while it is not mounted.
#pragma once

#include "platform/base/result.h"
#include "platform/files/path.h"

namespace os {

// `name` is the folder's, without a backslash. kAlreadyExists: the root has an entry of that name.
Status MountStore(Path name);
// kPathNotFound: it is not mounted.
Status UnmountStore(Path name);

}  // namespace os
