/*
 * Carries out the album's file work and turns the results into an Outcome or a Renaming. The
 * public functions check lengths, existence and protection first, and touch the disk afterwards.
 * Deleting and overwriting both go through WhileWritable, which lifts a read-only attribute for
 * the time of the action. Files and folders share one Rename, whose differences lie in two tables
 * of rules.
 */
#include "apps/snapalbum/model/file_operations.h"

#include <fmt/core.h>

#include <algorithm>

#include "apps/snapalbum/model/folders.h"
#include "apps/snapalbum/model/formats.h"
#include "platform/base/text.h"

namespace album {
namespace {

constexpr int kMostCopies = 999;
constexpr std::u16string_view kBlanks = u" \t";
constexpr std::u16string_view kForbiddenInNames = u"\\/:*?\"<>|";

// "photo(2)" becomes "photo". "photo()" has no digits and "(2)" would leave nothing, so both stay
// whole.
os::Path WithoutCopyNumber(os::Path stem) {
  if (!stem.ends_with(u')')) return stem;
  const os::Path unclosed = stem.substr(0, stem.size() - 1);
  const size_t bracket = unclosed.find_last_not_of(u"0123456789");
  const bool numbered =
      bracket != os::Path::npos && bracket > 0 && bracket + 1 < unclosed.size() && stem[bracket] == u'(';
  return numbered ? stem.substr(0, bracket) : stem;
}

// Runs an action that is to do away with a file, which is writable meanwhile and read-only again if it is still there.
template <typename Action>
os::Status WhileWritable(os::Path path, const os::FileInfo& file, Action action) {
  if (!file.is_read_only()) return action();
  // If the attribute cannot be cleared, the action is not tried at all.
  if (const os::Status cleared = os::SetAttributes(path, file.attributes & ~os::attribute::kReadOnly); !cleared) {
    return cleared;
  }
  const os::Status status = action();
  // Only after a failure is the old file still at this path. After a successful overwrite the path
  // belongs to the moved file, whose own attributes must stay.
  if (!status) os::SetAttributes(path, file.attributes).Ignore();
  return status;
}

os::Status MoveReplacing(os::Path source, os::Path target) {
  const auto old = os::GetFileInfo(target);
  // With no old file there are no attributes to lift and no letter case to correct.
  if (!old) return os::MoveFile(source, target);
  const os::Status moved = WhileWritable(target, *old, [&] { return os::MoveFileOver(source, target); });
  // The file has taken the letter case of the one that it replaced.
  if (moved && old->name != os::FileNameOf(target)) os::MoveFile(target, target).Ignore();
  return moved;
}

Outcome OutcomeOf(os::Status status) { return status ? Outcome::kDone : Outcome::kFailed; }

std::u16string_view WithoutLeadingBlanks(std::u16string_view text) {
  // For text of blanks alone the search gives npos, which substr would answer with an exception.
  // The minimum turns that into an empty result.
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// What differs between renaming a file and renaming a folder.
struct RenameRules {
  // Counts the folder, one separator and the new name with its extension.
  size_t longest_path;
  bool (*exists)(os::Path);
  bool (*is_taken)(os::Path);
};

constexpr RenameRules kFileRules{os::kMaxPath - 1, os::FileExists, os::FileExists};
// A folder's new name is taken by anything that has it, be it a file or a folder, whereas the
// source must be a folder.
constexpr RenameRules kFolderRules{kLongestTargetPath, os::FolderExists,
                                   [](os::Path path) { return os::GetFileInfo(path).ok(); }};

// The first check that applies decides the result, and nothing on disk changes before the move
// itself.
Renaming Rename(os::Path folder, os::Path name, std::u16string_view typed, os::Path extension,
                const RenameRules& rules) {
  const std::u16string_view stem = WithoutLeadingBlanks(typed);
  if (stem.empty()) return {Renaming::kEmpty};
  const std::u16string new_name = std::u16string(stem).append(extension);
  // The 1 is for the separator. Under the folder rules, a parent of 250 characters leaves room for
  // a name of 7, as 250 + 1 + 7 = 258.
  if (folder.size() + 1 + new_name.size() > rules.longest_path) return {Renaming::kTooLong};
  // Refusing separators also keeps a typed name from moving the file into another folder.
  if (new_name.starts_with(u'.') || new_name.find_first_of(kForbiddenInNames) != std::u16string::npos) {
    return {Renaming::kUnusable};
  }
  // This comparison heeds letter case, so "Photo.jpg" for "photo.jpg" is still a change.
  if (new_name == name) return {Renaming::kUnchanged};

  const std::u16string from = os::JoinPath(folder, name);
  const std::u16string to = os::JoinPath(folder, new_name);
  // When only the letter case differs, the path found would be that of the file itself, so the
  // check is left out.
  if (!os::EqualsNoCase(new_name, name) && rules.is_taken(to)) return {Renaming::kUnusable};
  if (!rules.exists(from)) return {Renaming::kMissing};
  if (!os::MoveFile(from, to)) return {Renaming::kFailed};
  return {Renaming::kDone, new_name};
}

}  // namespace

// The copy itself tests whether a name is free, so nothing can take the name between a check and
// the copy. Any failure leads on to the next number. A copy of "photo(2).jpg" starts again at
// "photo(1).jpg".
std::optional<std::u16string> Duplicate(os::Path folder, os::Path name) {
  const std::u16string source = os::JoinPath(folder, name);
  const std::u16string stem(WithoutCopyNumber(StemOf(name)));
  for (int number = 1; number <= kMostCopies; ++number) {
    const std::u16string copy = (stem + os::ToWide(fmt::format("({})", number))).append(os::ExtensionOf(name));
    if (os::CopyFile(source, os::JoinPath(folder, copy), os::IfExists::kFail)) return copy;
  }
  return std::nullopt;
}

Outcome MoveToFolder(os::Path folder, os::Path name, os::Path target_folder, os::IfExists if_exists) {
  if (target_folder.size() + 1 + name.size() > kLongestTargetPath) return Outcome::kFailed;
  const std::u16string source = os::JoinPath(folder, name);
  const std::u16string target = os::JoinPath(target_folder, name);
  // Comes before the folders are created, so that a missing source leaves no new folder behind.
  if (!os::FileExists(source)) return Outcome::kMissing;
  if (!os::CreateFolders(target_folder)) return Outcome::kFailed;
  return OutcomeOf(if_exists == os::IfExists::kOverwrite ? MoveReplacing(source, target)
                                                         : os::MoveFile(source, target));
}

Outcome Delete(os::Path file, ReadOnly read_only) {
  const auto info = os::GetFileInfo(file);
  if (!info || info->is_folder()) return Outcome::kMissing;
  if (info->is_read_only() && read_only == ReadOnly::kSpare) return Outcome::kProtected;
  return OutcomeOf(WhileWritable(file, *info, [&] { return os::DeleteFile(file); }));
}

// Works from the innermost folders outwards, as each folder is removed after its entries. An entry
// that has vanished in the meantime gives kMissing, which does not stop the work. What was deleted
// before a failure stays deleted.
Outcome DeleteFolder(os::Path folder, ReadOnly read_only) {
  if (!os::FolderExists(folder)) return Outcome::kMissing;
  bool spared = false;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) {
    const std::u16string path = os::JoinPath(folder, entry.name);
    const Outcome outcome = entry.is_folder() ? DeleteFolder(path, read_only) : Delete(path, read_only);
    if (outcome == Outcome::kFailed) return outcome;
    spared |= outcome == Outcome::kProtected;
  }
  // A folder with a spared file is not empty, so it is kept, and kProtected keeps the folders
  // above it too.
  return spared ? Outcome::kProtected : OutcomeOf(os::RemoveFolder(folder));
}

Renaming RenameFile(os::Path folder, os::Path name, std::u16string_view typed) {
  // The extension is added to whatever was typed: "a.b" for "photo.jpg" gives "a.b.jpg".
  return Rename(folder, name, typed, os::ExtensionOf(name), kFileRules);
}

Renaming RenameFolder(os::Path parent, os::Path name, std::u16string_view typed) {
  return Rename(parent, name, typed, {}, kFolderRules);
}

}  // namespace album
