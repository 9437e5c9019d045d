/*
 * Finds, creates, moves, copies and deletes files and folders by name. The calls that change
 * something hold the tree's lock from lookup to result, so the entries they looked up stay true
 * while they act. They first make the checks that can refuse, then announce the change to the
 * fault counter, and only then touch the tree. New contents are built in an IncomingFile and put
 * in place by a rename, so a failure on the way leaves the old target.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/base/text.h"
#include "platform/files/capacity.h"
#include "platform/files/faults.h"
#include "platform/files/incoming_file.h"
#include "platform/files/sharing.h"
#include "platform/files/tree.h"
#include "platform/kernel/clock.h"

namespace os {
namespace {

using tree::Entry;

// The read-only attribute protects only a file of the unit. One of the image is not altered by a
// replacement, just hidden.
Status CheckReplaceable(const Entry& target) {
  if (target.is_folder() || (target.is_own() && target.Info().is_read_only())) return Error::kAccessDenied;
  return tree::CheckNotInUse(target);
}

Status CheckRoom(const Entry& target, uint64_t size) {
  // An own target gives its space back, so 500 bytes over 300 count as growth from 300 to 500. A
  // target that is missing or only in the image counts as growth from 0.
  return tree::Capacity(target.store).CheckGrowth(target.is_own() ? target.Info().size : 0, size);
}

Status MakeFolder(const Entry& folder) {
  if (const Status change = posix::BeginChange(); !change) return change;
  // mkdir makes one level only, so the folder above must be there on the host first.
  if (const Status above = tree::MakeOwnFolderFor(folder); !above) return above;
  if (mkdir(folder.own_path.c_str(), S_IRWXU) != 0) return tree::HostError();
  tree::StampFolderOf(folder);
  return tree::Stamp(folder.own_path, SystemTime());
}

Status Remove(const Entry& entry) {
  if (const Status change = posix::BeginChange(); !change) return change;
  // Takes files and folders alike, and leaves it to the host to refuse a folder that is not empty.
  if (remove(entry.own_path.c_str()) != 0) return tree::HostError();
  tree::StampFolderOf(entry);
  return kOk;
}

Status Copy(const Entry& source, const Entry& target) {
  const auto original = tree::OpenOnHost(source.host_path(), O_RDONLY);
  if (!original) return original.status();
  // Image files are not claimed, as they cannot have a writer.
  if (source.is_own()) {
    if (const Status claim = tree::ClaimOpen(original->get(), Access::kRead, Share::kReadWrite); !claim) return claim;
  }
  const FileInfo info = source.Info();
  if (const Status room = CheckRoom(target, info.size); !room) return room;
  // After the checks, so that a copy refused by them does not use up a count of the planned fault.
  if (const Status change = posix::BeginChange(); !change) return change;
  auto copy = tree::IncomingFile::Create();
  if (!copy) return copy.status();
  if (const Status copied = copy->CopyFrom(original->get()); !copied) return copied;
  return copy->Place(target, info.attributes, info.written).status();
}

Status Move(const Entry& source, const Entry& target) {
  // The image cannot lose a file, so its source stays and the target becomes a copy.
  if (!source.is_own()) return Copy(source, target);
  // Asks only whether it is open, not whether it is in use, because a running program may be
  // renamed.
  if (const Status closed = tree::CheckNotOpen(source); !closed) return closed;
  // Within one store a rename takes no more space. Between stores the whole source counts, with
  // all that a folder holds.
  if (source.store != target.store) {
    if (const Status room = CheckRoom(target, tree::BytesIn(source)); !room) return room;
  }
  if (const Status change = posix::BeginChange(); !change) return change;
  if (const Status folder = tree::MakeOwnFolderFor(target); !folder) return folder;
  if (rename(source.own_path.c_str(), target.own_path.c_str()) != 0) return tree::HostError();
  tree::StampFolderOf(source);
  tree::StampFolderOf(target);
  return kOk;
}

// Renames an entry to its own name in another letter case. The names of the image keep theirs.
Status Respell(const Entry& entry, Path new_path) {
  // A name that the image has too is left alone, and the call still succeeds.
  if (!entry.image_path.empty()) return kOk;
  Entry respelt = entry;
  // Only the part after the last slash changes: for notes.txt and a new path \Temp\NOTES.TXT the
  // folder keeps its spelling. The new name has to come from the caller's path, since the target
  // that was looked up has the same own_path as the source.
  respelt.own_path.replace(entry.own_path.rfind('/') + 1, std::string::npos, ToUtf8(tree::SplitPath(new_path)->back()));
  return Move(entry, respelt);
}

// Runs an action on a source that exists and on a target that need not.
template <typename Action>
Status WithBoth(Path from, Path to, Action action) {
  const tree::Lock lock;
  const auto source = tree::Find(from);
  if (!source) return source.status();
  const auto target = tree::Locate(to);
  if (!target) return target.status();
  return action(*source, *target);
}

}  // namespace

Result<FileInfo> GetFileInfo(Path path) {
  const auto entry = tree::Find(path);
  if (!entry) return entry.error();
  return entry->Info();
}

bool FileExists(Path path) {
  const auto entry = tree::Find(path);
  return entry && entry->is_file();
}

bool FolderExists(Path path) {
  const auto entry = tree::Find(path);
  return entry && entry->is_folder();
}

Status SetAttributes(Path path, uint32_t attributes) {
  const tree::Lock lock;
  const auto entry = tree::Find(path);
  if (!entry) return entry.status();
  const bool is_root = entry->own_path == tree::OwnRoot();
  // A file of the image has no host file of the unit that could carry the new mode.
  if (is_root || (entry->is_file() && !entry->is_own())) return Error::kAccessDenied;
  // A folder of the image first gets a counterpart in the unit, whose mode then holds the
  // attributes. MakeFolder announces its own change, so either way there is one.
  if (const Status ready = entry->is_own() ? posix::BeginChange() : MakeFolder(*entry); !ready) return ready;
  // Bits that cannot be set survive, and the others come from the caller alone: a hidden folder,
  // 0x12, that is given 0x1 becomes 0x11 and is no longer hidden.
  const uint32_t kept = entry->Info().attributes & ~tree::kSettableAttributes;
  const mode_t mode = tree::ModeFor(kept | (attributes & tree::kSettableAttributes));
  return tree::HostStatus(chmod(entry->own_path.c_str(), mode));
}

Result<std::vector<FileInfo>> FindFiles(Path pattern) {
  // Only the folder part goes through Locate, so the length of the whole pattern is checked here.
  if (pattern.size() >= kMaxPath) return Error::kNameTooLong;
  const Path folder_path = FolderOf(pattern);
  // A bare pattern such as *.txt searches the root.
  const auto folder = tree::Locate(folder_path.empty() ? u"\\" : folder_path);
  if (!folder) return folder.error();
  auto entries = tree::List(*folder, FileNameOf(pattern));
  if (entries && entries->empty()) return Error::kNoMoreFiles;
  return entries;
}

Result<std::vector<FileInfo>> ListFolder(Path folder) {
  const auto entry = tree::Locate(folder);
  if (!entry) return entry.error();
  return tree::List(*entry, u"*");
}

Status CreateFolder(Path path) {
  const tree::Lock lock;
  const auto folder = tree::Locate(path);
  if (!folder) return folder.status();
  return folder->exists() ? Error::kAlreadyExists : MakeFolder(*folder);
}

Status CreateFolders(Path path) {
  const auto names = tree::SplitPath(path);
  if (!names) return names.status();
  std::u16string folder;
  for (const Path name : *names) {
    folder = JoinPath(folder, name);
    // The lock is taken anew for each name, so another process may create a folder in between. Any
    // failure is therefore forgiven if the folder is there afterwards. For \A\B this makes \A,
    // then \A\B; when a later one fails, the earlier ones stay.
    if (const Status made = CreateFolder(folder); !made && !FolderExists(folder)) return made;
  }
  return kOk;
}

Status RemoveFolder(Path path) {
  const tree::Lock lock;
  const auto folder = tree::Find(path);
  if (!folder) return folder.status();
  if (!folder->is_folder()) return Error::kPathNotFound;
  if (folder->is_fixed_folder() || folder->Info().is_read_only()) return Error::kAccessDenied;
  return Remove(*folder);
}

Status DeleteFile(Path path) {
  const tree::Lock lock;
  const auto file = tree::Find(path);
  if (!file) return file.status();
  if (!file->is_own()) return Error::kAccessDenied;
  if (const Status free = CheckReplaceable(*file); !free) return free;
  return Remove(*file);
}

Status MoveFile(Path from, Path to) {
  return WithBoth(from, to, [&](const Entry& source, const Entry& target) -> Status {
    if (source.is_fixed_folder()) return Error::kAccessDenied;
    // Must come before the test for an existing target, or a change of letter case would meet the
    // entry itself and give kAlreadyExists.
    if (source.own_path == target.own_path) return Respell(source, to);
    const bool hides = source.is_file() && target.is_file() && !target.is_own();
    if (target.exists() && !hides) return Error::kAlreadyExists;
    // A folder cannot go into itself, as with \A to \A\B. The added slash keeps \AB, a mere
    // neighbour, from matching.
    if (target.own_path.starts_with(source.own_path + '/')) return Error::kAccessDenied;
    return Move(source, target);
  });
}

Status CopyFile(Path from, Path to, IfExists if_exists) {
  return WithBoth(from, to, [&](const Entry& source, const Entry& target) -> Status {
    if (source.is_folder()) return Error::kAccessDenied;
    // A target that is only in the image does not count as existing here; the copy will hide it.
    if (target.is_own() && target.is_file() && if_exists == IfExists::kFail) return Error::kFileExists;
    // After the test above, so an own file copied onto itself gives kFileExists with kFail and a
    // sharing violation with kOverwrite.
    if (source.own_path == target.own_path) return Error::kSharingViolation;
    if (const Status free = CheckReplaceable(target); !free) return free;
    return Copy(source, target);
  });
}

Status MoveFileOver(Path from, Path target) {
  return WithBoth(from, target, [](const Entry& source, const Entry& replaced) -> Status {
    if (source.is_folder()) return Error::kAccessDenied;
    if (const Status free = CheckReplaceable(replaced); !free) return free;
    // An own source replaces the target by a rename and an image source by way of Place, which
    // ends in one too, so neither shows a half-written target.
    return Move(source, replaced);
  });
}

Status ReplaceFile(Path path, Bytes contents) {
  const tree::Lock lock;
  const auto target = tree::Locate(path);
  if (!target) return target.status();
  if (const Status free = CheckReplaceable(*target); !free) return free;
  if (const Status room = CheckRoom(*target, contents.size()); !room) return room;
  auto incoming = tree::IncomingFile::Create();
  if (!incoming) return incoming.status();
  // Goes to the file beside the tree, so a torn write does not reach the target.
  if (const Status written = tree::WriteAsChange(incoming->descriptor(), contents); !written) return written;
  // Entering the tree is a step of its own, so a fault can also strike when the new contents are
  // complete but the old file is still in place.
  if (const Status change = posix::BeginChange(); !change) return change;
  return incoming->Place(*target, target->Info().attributes, SystemTime()).status();
}

Result<DiskSpace> GetDiskSpace(Path path) {
  const auto entry = tree::Locate(path);
  if (!entry) return entry.error();
  // Locate also accepts a missing last name, which has no space to report.
  if (!entry->exists()) return Error::kPathNotFound;
  return tree::Capacity(entry->store).Space();
}

}  // namespace os
