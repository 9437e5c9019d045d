// Moving the terminal's files aside, and putting the package's in their place.
#pragma once

#include "tools/mr4800setup/inventory.h"

namespace tools {

// Moves the files that the rows name into the backup folder. A running program can be moved but not overwritten.
void BackUpFiles(std::span<const FileRow> rows);

// Copies the rows' files from the extraction folder, stages the sub-packages of this image generation, and deletes the
// extracted files. False when any could not be copied; each of those has its backup back in place.
[[nodiscard]] bool PlaceFiles(std::span<const FileRow> rows, uint32_t generation);

// Moves a row's file from the backup folder to the row's folder.
void RestoreFile(const FileRow& row);

}  // namespace tools
