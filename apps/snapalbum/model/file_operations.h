// Copying, moving, renaming and deleting. An operation that fails leaves its file, attributes included, as it was.
#pragma once

#include <optional>
#include <string>

#include "platform/files/file_system.h"

namespace album {

enum class Outcome : uint8_t {
  kDone,
  kMissing,    // there is no such file or folder
  kProtected,  // a read-only file was spared
  kFailed,
};

enum class ReadOnly : uint8_t { kSpare, kInclude };

// Copies "photo.jpg" or "photo(2).jpg" to the first free one of "photo(1).jpg" to "photo(999).jpg", and returns that.
std::optional<std::u16string> Duplicate(os::Path folder, os::Path name);

// Creates the target folder if it is missing. The file keeps its attributes.
Outcome MoveToFolder(os::Path folder, os::Path name, os::Path target_folder, os::IfExists if_exists);

Outcome Delete(os::Path file, ReadOnly read_only);
// With all that it holds. It goes on past files that it spares, and stops at the first failure.
Outcome DeleteFolder(os::Path folder, ReadOnly read_only);

struct Renaming {
  enum Result : uint8_t {
    kDone,
    kUnchanged,
    kEmpty,
    kTooLong,
    kUnusable,  // the name is not valid, or is taken
    kMissing,
    kFailed,
  };

  Result result;
  std::u16string name = {};  // the new one, when done
};

// `typed` is what the user has entered. A file keeps its extension.
Renaming RenameFile(os::Path folder, os::Path name, std::u16string_view typed);
Renaming RenameFolder(os::Path parent, os::Path name, std::u16string_view typed);

}  // namespace album
