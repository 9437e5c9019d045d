// The folders in which the album works: the documents folder, the stores, and all that lies below them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/path.h"

namespace album {

inline constexpr os::Path kRootFolder = u"\\";
inline constexpr std::u16string_view kNewFolderName = u"新しいﾌｫﾙﾀﾞ";

// The longest path that a folder may be given, or a file be moved to.
inline constexpr size_t kLongestTargetPath = 258;

enum class FolderKind : uint8_t { kOrdinary, kDocuments, kStorage };

FolderKind KindOfFolder(os::Path folder);

// Whether the path begins as that of the documents folder does.
bool IsInMainMemory(os::Path folder);

// The folder for a value of the setting "SaveFolder"; the documents folder if that store is missing.
std::u16string StartFolder(uint32_t save_folder);

// Their names. Of the root, only the documents folder and the stores.
std::vector<std::u16string> Subfolders(os::Path folder);

// The first free one of kNewFolderName and that name with 1, 2, ...; nothing if its path would be too long.
std::optional<std::u16string> FreeFolderName(os::Path parent);

}  // namespace album
