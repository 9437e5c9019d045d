/*
 * Maps terminal paths onto two layers of host folders: the unit's own tree, which can change, and
 * the image beneath it, whose files an own file of the same name hides. Locate splits a path and
 * walks its names from the root, ignoring letter case and carrying both host paths along; the
 * entry it returns is what listing and changing start from. Attributes live in spare permission
 * bits of the host files. No function here takes the Lock itself, so a caller that looks and then
 * changes must hold it across both.
 */
#include "platform/files/tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <map>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/files/faults.h"
#include "platform/kernel/clock.h"
#include "platform/posix/unit.h"

namespace os::tree {
namespace {

constexpr Path kRootPath = u"\\";
// The 3652 days from 1970 to 1980 are 315,532,800 seconds.
constexpr FileTime kYear1980{FileTime::kUnixEpoch + 315'532'800 * FileTime::kPerSecond};
constexpr int64_t kNanosecondsPerStep = 100;

// Only the owner can enter the tree, so the bits for group and others are free. The sticky bit says that they have been
// given this meaning, which they lack in a file that came straight from the host.
constexpr mode_t kHasAttributes = S_ISVTX;

struct AttributeBit {
  uint32_t attribute;
  mode_t mode;
};

// Files on disk carry these bits, so changing a pair would alter the attributes of existing files.
// kReadOnly with kHidden gives the mode 01750.
constexpr std::array kAttributeBits{
    AttributeBit{attribute::kReadOnly, S_IRGRP},  AttributeBit{attribute::kHidden, S_IXGRP},
    AttributeBit{attribute::kSystem, S_IROTH},    AttributeBit{attribute::kArchive, S_IXOTH},
    AttributeBit{attribute::kTemporary, S_IWGRP},
};

uint32_t StoredAttributes(mode_t mode) {
  uint32_t attributes = 0;
  for (const AttributeBit& bit : kAttributeBits) {
    // Without the sticky bit a plain 0644 would read as kReadOnly and kSystem.
    if ((mode & kHasAttributes) && (mode & bit.mode)) attributes |= bit.attribute;
  }
  return attributes;
}

FileTime FromHostTime(timespec time) {
  return std::max(kYear1980, FileTime{FileTime::kUnixEpoch + time.tv_sec * FileTime::kPerSecond +
                                      time.tv_nsec / kNanosecondsPerStep});
}

// Raising the time to 1980 first keeps the steps from being negative, so the remainder is a valid
// tv_nsec. The access time gets the same value as the write time.
std::array<timespec, 2> HostTimes(FileTime time) {
  const int64_t steps = std::max(time, kYear1980).steps - FileTime::kUnixEpoch;
  const timespec host{steps / FileTime::kPerSecond, steps % FileTime::kPerSecond * kNanosecondsPerStep};
  return {host, host};
}

Status CheckName(Path name) {
  constexpr Path kReserved = u"<>:\"|?*";
  const auto is_reserved = [&](char16_t c) { return c < u' ' || kReserved.find(c) != Path::npos; };
  const std::string host_name = ToUtf8(name);
  // A lone surrogate does not survive the way to UTF-8 and back, and fails here. The limit below
  // counts bytes: 86 characters of 3 bytes make 258, more than the 255 of NAME_MAX.
  if (std::ranges::any_of(name, is_reserved) || ToWide(host_name) != name) return Error::kInvalidName;
  return host_name.size() > NAME_MAX ? Error::kNameTooLong : kOk;
}

// Spares the conversion for nearly every name of a large folder. A letter is as long in UTF-8 in either case.
bool MayBeSameName(std::string_view a, std::string_view b) {
  // Lets through too much rather than too little: "@" and "`" differ by the same bit as "A" and
  // "a", and two bytes beyond ASCII pass whatever they are. EqualsNoCase decides afterwards.
  constexpr int kCaseBit = 'a' - 'A';
  return std::ranges::equal(a, b, [](uint8_t x, uint8_t y) { return (x & y & 0x80) || ((x ^ y) & ~kCaseBit) == 0; });
}

std::optional<HostEntry> Examine(const std::string& folder, std::string_view name) {
  HostEntry entry{std::string(name)};
  // lstat does not follow a link, so a link is neither file nor folder below and counts as
  // missing.
  if (lstat((folder + '/' + entry.name).c_str(), &entry.status) != 0) return std::nullopt;
  if (!S_ISREG(entry.status.st_mode) && !S_ISDIR(entry.status.st_mode)) return std::nullopt;
  return entry;
}

template <typename Visit>
void ForEachHostName(const std::string& folder, Visit visit) {
  DIR* stream = opendir(folder.c_str());
  if (!stream) return;
  const ScopeExit close([&] { closedir(stream); });
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(name);
  }
}

Result<Entry> Root() {
  Entry root{std::u16string(kRootPath), {}, OwnRoot(), ImageRoot(), Layer::kOwn};
  if (posix::UnitFolder().empty() || stat(root.own_path.c_str(), &root.status) != 0) return Error::kNotReady;
  return root;
}

// Looks the name up in both layers, of which the own one wins. A name found in neither still gives
// an entry, with the own path at which it could be made.
Entry Child(const Entry& folder, Path name) {
  const auto own = folder.is_own() ? FindOnHost(folder.own_path, name) : std::nullopt;
  const auto image = folder.image_path.empty() ? std::nullopt : FindOnHost(folder.image_path, name);
  // A file that will hide one of the image takes its spelling, which is what the host's dynamic linker asks for.
  const auto& found = own ? own : image;
  const std::string host_name = found ? found->name : ToUtf8(name);
  const std::u16string stored_name = ToWide(host_name);

  Entry child{JoinPath(folder.terminal_path, stored_name), folder.store, folder.own_path + '/' + host_name};
  // Kept even where an own entry was found, so that a folder in both layers lists both and still
  // counts as fixed.
  if (image) child.image_path = folder.image_path + '/' + image->name;
  if (found) {
    child.layer = own ? Layer::kOwn : Layer::kImage;
    child.status = found->status;
  }
  // A folder with this mark starts a store; what lies below takes the store from its folder.
  if (StoredAttributes(child.status.st_mode) & attribute::kTemporary) child.store = stored_name;
  return child;
}

std::string HostFolderOf(const std::string& host_path) { return host_path.substr(0, host_path.rfind('/')); }

// Tries the deepest folder first and goes up only when one above it is missing, so the usual case
// costs a single call.
Status MakeHostFolders(const std::string& folder) {
  if (mkdir(folder.c_str(), S_IRWXU) == 0 || errno == EEXIST) return kOk;
  if (errno != ENOENT) return HostError();
  if (const Status above = MakeHostFolders(HostFolderOf(folder)); !above) return above;
  return HostStatus(mkdir(folder.c_str(), S_IRWXU));
}

}  // namespace

bool Entry::is_fixed_folder() const {
  return is_folder() && (!image_path.empty() || (StoredAttributes(status.st_mode) & attribute::kTemporary));
}

FileInfo Entry::Info() const { return InfoOf(std::u16string(FileNameOf(terminal_path)), status, layer); }

std::string OwnRoot() { return posix::UnitFolder() + "/files"; }
std::string ImageRoot() { return posix::BuildFolder() + "/image"; }
std::string UnmountedRoot() { return posix::UnitFolder() + "/stores"; }

// Resolves ".." in the text alone, so the name it takes away need not exist, though it must be
// valid: "\a\x\..\b" gives "a" and "b". At the root it does nothing. The names are views into
// `path` and must not outlive its text.
Result<std::vector<Path>> SplitPath(Path path) {
  if (path.empty()) return Error::kPathNotFound;
  // The NUL counts too, so 259 characters are the most that pass.
  if (path.size() >= kMaxPath) return Error::kNameTooLong;
  std::vector<Path> names;
  for (const Path piece : Split(path, u'\\')) {
    for (const Path name : Split(piece, u'/')) {
      if (name.empty() || name == u".") continue;
      if (name != u"..") {
        if (const Status valid = CheckName(name); !valid) return valid.error();
        names.push_back(name);
      } else if (!names.empty()) {
        names.pop_back();
      }
    }
  }
  return names;
}

Result<Entry> Locate(Path path) {
  const auto names = SplitPath(path);
  if (!names) return names.error();
  Result<Entry> entry = Root();
  if (!entry) return entry;
  for (const Path name : *names) {
    // Reached with a missing folder as well as with a file in the middle of the path. Only the
    // last name may be missing without an error, which Find then turns into kFileNotFound.
    if (!entry->is_folder()) return Error::kPathNotFound;
    *entry = Child(*entry, name);
  }
  return entry;
}

Result<Entry> Find(Path path) {
  Result<Entry> entry = Locate(path);
  if (entry && !entry->exists()) return Error::kFileNotFound;
  return entry;
}

Result<std::vector<FileInfo>> List(const Entry& folder, Path pattern) {
  if (!folder.is_folder()) return Error::kPathNotFound;
  std::map<std::u16string, FileInfo> by_upper_name;
  const auto add_layer = [&](const std::string& host_folder, Layer layer) {
    ForEachHostName(host_folder, [&](std::string_view host_name) {
      const std::u16string name = ToWide(host_name);
      if (!MatchesPattern(name, pattern)) return;
      if (const auto entry = Examine(host_folder, host_name)) {
        // The first entry of a name stays, so the own layer must be added before the image to hide
        // its files. The upper-case key also gives the list its order.
        by_upper_name.try_emplace(ToUpper(name), InfoOf(name, entry->status, layer));
      }
    });
  };
  if (folder.is_own()) add_layer(folder.own_path, Layer::kOwn);
  if (!folder.image_path.empty()) add_layer(folder.image_path, Layer::kImage);

  std::vector<FileInfo> entries;
  entries.reserve(by_upper_name.size());
  for (auto& [upper_name, info] : by_upper_name) entries.push_back(std::move(info));
  return entries;
}

std::optional<HostEntry> FindOnHost(const std::string& folder, Path name) {
  const std::string as_written = ToUtf8(name);
  // The exact spelling costs one lookup; the whole folder is read only when that fails.
  std::optional<HostEntry> found = Examine(folder, as_written);
  if (found) return found;
  ForEachHostName(folder, [&](std::string_view other) {
    if (!found && MayBeSameName(other, as_written) && EqualsNoCase(ToWide(other), name)) found = Examine(folder, other);
  });
  return found;
}

// Without a unit there is nothing to lock, and Locate says so.
Lock::Lock() : root_(open(OwnRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  while (root_ && flock(root_.get(), LOCK_EX) != 0 && errno == EINTR) continue;
}

// Closing would not be enough if another thread has forked meanwhile.
Lock::~Lock() { flock(root_.get(), LOCK_UN); }

Result<posix::Descriptor> OpenOnHost(const std::string& host_path, int flags) {
  // A link as the last part fails with ELOOP. The mode matters only with O_CREAT and lacks the
  // sticky bit, so a new file has no attributes until it is given a mode from ModeFor.
  posix::Descriptor file(open(host_path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, S_IRWXU));
  if (!file) return HostError();
  return file;
}

Status MakeOwnFolderFor(const Entry& entry) { return MakeHostFolders(HostFolderOf(entry.own_path)); }

// A failure costs only the folder's time and is not reported.
void StampFolderOf(const Entry& entry) { Stamp(HostFolderOf(entry.own_path), SystemTime()).Ignore(); }

FileInfo InfoOf(std::u16string name, const struct stat& status, Layer layer) {
  const bool is_folder = S_ISDIR(status.st_mode);
  uint32_t attributes = StoredAttributes(status.st_mode);
  if (is_folder) {
    attributes |= attribute::kFolder;
  } else if (layer == Layer::kImage) {
    attributes |= attribute::kInRom;
  }
  // kNormal is given only when no other attribute is set. A file of the image gets kInRom above, a
  // folder of it does not.
  return {.name = std::move(name),
          .attributes = attributes != 0 ? attributes : attribute::kNormal,
          .size = is_folder ? 0 : static_cast<uint64_t>(status.st_size),
          .written = FromHostTime(status.st_mtim)};
}

mode_t ModeFor(uint32_t attributes) {
  // The owner keeps all rights even with kReadOnly, so the host does not enforce that attribute
  // and the callers have to look at it.
  mode_t mode = S_IRWXU | kHasAttributes;
  for (const AttributeBit& bit : kAttributeBits) {
    if (attributes & bit.attribute) mode |= bit.mode;
  }
  return mode;
}

Status Stamp(int descriptor, FileTime time) { return HostStatus(futimens(descriptor, HostTimes(time).data())); }

Status Stamp(const std::string& host_path, FileTime time) {
  return HostStatus(utimensat(AT_FDCWD, host_path.c_str(), HostTimes(time).data(), AT_SYMLINK_NOFOLLOW));
}

// Counts as one change, which may be picked for a fault. A failure is reported before a byte is
// written; a power cut first puts down half, such as 8 of 16 bytes.
Status WriteAsChange(int descriptor, Bytes bytes) {
  const posix::Fault fault = posix::CountChange();
  if (fault == posix::Fault::kFail) return Error::kDiskFull;
  if (fault == posix::Fault::kPowerCut) {
    posix::WriteAll(descriptor, bytes.first(bytes.size() / 2));
    posix::CutPower();
  }
  return posix::WriteAll(descriptor, bytes) ? kOk : HostError();
}

// Reads errno, so it must come right after the call that failed, before another can change it.
Error HostError() {
  switch (errno) {
    case ENOENT: return Error::kFileNotFound;
    case ENOTDIR: return Error::kPathNotFound;
    case EMFILE:
    case ENFILE: return Error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
    case EEXIST: return Error::kAccessDenied;  // a host's link, which we do not see, has the name
    case ENOMEM: return Error::kNotEnoughMemory;
    // The host gives this for opening a running program to write.
    case ETXTBSY: return Error::kSharingViolation;
    case EINVAL: return Error::kInvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Error::kDiskFull;
    case ENOTEMPTY: return Error::kDirectoryNotEmpty;
    case ENAMETOOLONG: return Error::kNameTooLong;
    default: return Error::kWriteFault;
  }
}

}  // namespace os::tree
