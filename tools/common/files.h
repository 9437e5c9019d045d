// File chores that the tools share.
#pragma once

#include <vector>

#include "platform/files/path.h"

namespace tools {

// The full paths of the files, not the folders, that fit a pattern.
std::vector<std::u16string> FilesMatching(os::Path folder, os::Path pattern);

// Removes the folder if it is empty, and then each folder above it that this leaves empty.
void RemoveEmptyFolders(os::Path folder);

}  // namespace tools
