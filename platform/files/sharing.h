// Share modes across processes. Private to this folder.
//
// Whoever has a file open leaves marks on it: locks on single bytes, which belong to the open file description and so
// go with a process that dies. The files of the image get none, since all units have them in common and none can
// change them.
#pragma once

#include "platform/files/tree.h"

namespace os::tree {

// Each gives kSharingViolation when another's marks forbid it.
Status ClaimOpen(int descriptor, Access access, Share share);
Status ClaimRunning(int descriptor);
void ReleaseClaims(int descriptor);

bool HasOtherWriter(int descriptor);

// For renaming a file, and for deleting or replacing it.
Status CheckNotOpen(const Entry& file);
Status CheckNotInUse(const Entry& file);

}  // namespace os::tree
