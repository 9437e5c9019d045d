#include "filelink/engine/file_walk.h"

#include "filelink/engine/paths.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {

void FileWalk::StartWalk(std::string_view entry) {
  const std::string path = ResolvePath(entry);
  const PathParts parts = SplitPath(path);
  const std::string_view name = parts.name.empty() ? "*.*" : parts.name;
  const auto directory = ToWide(parts.directory);
  const auto pattern = ToWide(name);
  if (!directory || !pattern) return;
  pattern_ = *pattern;
  names_one_file_ = !HasWildcard(name);
  Enter(std::string(parts.directory), *directory);
}

std::optional<FoundFile> FileWalk::NextWalkFile() {
  while (!levels_.empty()) {
    if (kind_ != WalkKind::kFolder && EnterNextSubfolder()) continue;
    if (auto file = TakeFoundFile()) {
      if (names_one_file_ && kind_ != WalkKind::kTree) levels_.clear();
      return file;
    }
    Leave();
  }
  return std::nullopt;
}

void FileWalk::Enter(std::string directory, std::u16string wide_directory) {
  auto entries = os::ListFolder(wide_directory).value_or({});
  levels_.push_back({std::move(directory), std::move(wide_directory), std::move(entries)});
}

bool FileWalk::EnterNextSubfolder() {
  Level& level = levels_.back();
  while (level.next_subfolder < level.entries.size()) {
    const os::FileInfo& entry = level.entries[level.next_subfolder++];
    if (!entry.is_folder()) continue;
    Enter(level.directory + os::ToMultibyte(entry.name) + '\\', level.wide_directory + entry.name + u'\\');
    return true;
  }
  return false;
}

std::optional<FoundFile> FileWalk::TakeFoundFile() {
  Level& level = levels_.back();
  while (level.next_file < level.entries.size()) {
    const os::FileInfo& entry = level.entries[level.next_file++];
    if (entry.is_folder() || !os::MatchesPattern(entry.name, pattern_)) continue;
    return FoundFile{LinkFileInfo::Of(entry, level.directory + os::ToMultibyte(entry.name)),
                     level.wide_directory + entry.name};
  }
  return std::nullopt;
}

void FileWalk::Leave() {
  // The search for one name only passes through folders: those that happen to be empty are not its to remove.
  if (kind_ == WalkKind::kTreeToDelete && !names_one_file_) os::RemoveFolder(levels_.back().wide_directory).Ignore();
  levels_.pop_back();
}

std::optional<TransferInfo> CountListFiles(std::string_view list, WalkKind kind) {
  TransferInfo total;
  for (const std::string_view entry : SplitList(list)) {
    FileWalk walk(entry, kind);
    while (const auto file = walk.NextWalkFile()) {
      if (++total.files == 0) return std::nullopt;
      total.total_bytes += file->info.size;
    }
  }
  return total;
}

}  // namespace nexor
