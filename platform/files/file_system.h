// Files and folders by name. file.h gives the rules for paths and the errors that all these calls share.
#pragma once

#include <vector>

#include "platform/files/file.h"

namespace os {

Result<FileInfo> GetFileInfo(Path path);
bool FileExists(Path path);  // and is no folder
bool FolderExists(Path path);

// Sets the read-only, hidden, system and archive attributes. kAccessDenied: it is a file of the image.
Status SetAttributes(Path path, uint32_t attributes);

// The entries that fit a path whose last part is a pattern, such as "\Temp\*.*", as they are at this moment. "." and
// ".." are not among them. They are sorted by name. kNoMoreFiles: the folder exists but nothing fits.
Result<std::vector<FileInfo>> FindFiles(Path pattern);

// All the entries of a folder, sorted by name; an empty folder is no error.
Result<std::vector<FileInfo>> ListFolder(Path folder);

// kAlreadyExists: a file or folder has that name.
Status CreateFolder(Path path);
// Creates every missing folder of the path; it is no error when none is missing.
Status CreateFolders(Path path);
// kDirectoryNotEmpty; kAccessDenied: it is read-only, a store, or a folder of the image.
Status RemoveFolder(Path path);

// kAccessDenied: it is read-only, a folder, or a file of the image. kSharingViolation: it is open or running.
Status DeleteFile(Path path);

// Moves or renames a file or a folder, between stores too; a running program may be renamed. A file of the image is
// copied instead. It never replaces: kAlreadyExists, unless the target is only in the image, which it then hides.
// kSharingViolation: the file is open.
Status MoveFile(Path from, Path to);

enum class IfExists : uint8_t { kFail, kOverwrite };

// The copy has the attributes and the write time of the original. When it fails, an overwritten target is as it was.
// kFileExists; kAccessDenied: the target is read-only. kSharingViolation: one of the two is in use.
Status CopyFile(Path from, Path to, IfExists if_exists);

// Moves a finished file onto `target`, which need not exist, in one step: after a failure or a power cut `target` is
// whole, old or new. kAccessDenied: the target is read-only. kSharingViolation: one of the two is in use.
Status MoveFileOver(Path from, Path target);

// Gives a file new contents with the same promise, and leaves nothing else behind.
Status ReplaceFile(Path path, Bytes contents);

struct DiskSpace {
  uint64_t total;
  uint64_t free;
};

// Of the store that holds the path, or of the main memory.
Result<DiskSpace> GetDiskSpace(Path path);

}  // namespace os
