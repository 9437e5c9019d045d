// Finds the files that one entry of a list stands for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filelink/engine/records.h"

namespace nexor {

enum class WalkKind : char {
  kFolder = 'r',
  kTree = 'w',          // the subfolders too, and they come first
  kTreeToDelete = 'd',  // as kTree, and each folder is removed if it is empty once its files are done
};

struct FoundFile {
  LinkFileInfo info;  // with the whole path
  std::u16string path;
};

class FileWalk {
 public:
  // An entry without a name stands for every file, and one without a directory lies in the default folder.
  FileWalk(std::string_view entry, WalkKind kind) : kind_(kind) { StartWalk(entry); }

  std::optional<FoundFile> NextWalkFile();

 private:
  struct Level {
    std::string directory;
    std::u16string wide_directory;
    std::vector<os::FileInfo> entries;
    size_t next_subfolder = 0;
    size_t next_file = 0;
  };

  void StartWalk(std::string_view entry);
  void Enter(std::string directory, std::u16string wide_directory);
  bool EnterNextSubfolder();
  std::optional<FoundFile> TakeFoundFile();
  void Leave();

  const WalkKind kind_;
  std::u16string pattern_;
  bool names_one_file_ = false;
  std::vector<Level> levels_;
};

// Nothing when there are more files than a transfer can announce.
std::optional<TransferInfo> CountListFiles(std::string_view list, WalkKind kind);

}  // namespace nexor
