// How the terminal's file tree lies on the host. Private to this folder.
//
// The unit's own files are in files/ of its folder, over the build's image. A mounted store is a folder there with the
// temporary attribute; unmounted, it is moved to stores/. An entry's write time is the host's, and its attributes are
// in its permission bits, so both follow it through a rename on any file system.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/posix/descriptor.h"

namespace os::tree {

// Those that a caller may give an entry.
inline constexpr uint32_t kSettableAttributes =
    attribute::kReadOnly | attribute::kHidden | attribute::kSystem | attribute::kArchive;

enum class Layer { kMissing, kOwn, kImage };

// A name in the tree, whose folder exists.
struct Entry {
  std::u16string terminal_path;  // absolute, spelt as it is stored
  std::u16string store;          // the store that it is or lies in; empty in the main memory
  std::string own_path;          // where the unit has it, or would have it
  std::string image_path;        // empty when the image lacks it
  Layer layer = Layer::kMissing;
  struct stat status = {};

  bool exists() const { return layer != Layer::kMissing; }
  bool is_own() const { return layer == Layer::kOwn; }
  bool is_folder() const { return exists() && S_ISDIR(status.st_mode); }
  bool is_file() const { return exists() && S_ISREG(status.st_mode); }
  // The root, a store or a folder of the image, which are neither moved nor removed.
  bool is_fixed_folder() const;
  const std::string& host_path() const { return is_own() ? own_path : image_path; }
  FileInfo Info() const;
};

std::string OwnRoot();
std::string ImageRoot();
std::string UnmountedRoot();

// The names along a path, with "." and ".." worked out; the root is its own parent.
Result<std::vector<Path>> SplitPath(Path path);

// Locate also gives a name that is free; Find gives kFileNotFound for it. Neither sees the host's links.
Result<Entry> Locate(Path path);
Result<Entry> Find(Path path);
Result<std::vector<FileInfo>> List(const Entry& folder, Path pattern);

// The file or folder of a host folder that has this name in any letter case.
struct HostEntry {
  std::string name;
  struct stat status;
};
std::optional<HostEntry> FindOnHost(const std::string& folder, Path name);

// Held by whoever changes names or opens a file, in whichever process. Nobody waits for anything while holding it.
class Lock {
 public:
  Lock();
  ~Lock();

 private:
  posix::Descriptor root_;
};

Result<posix::Descriptor> OpenOnHost(const std::string& host_path, int flags);

// Gives the unit its own copies of the image's folders above an entry.
Status MakeOwnFolderFor(const Entry& entry);
// To be called when an entry has come or gone, since the host has then stamped its folder by its own clock.
void StampFolderOf(const Entry& entry);

FileInfo InfoOf(std::u16string name, const struct stat& status, Layer layer);
mode_t ModeFor(uint32_t attributes);
Status Stamp(int descriptor, FileTime time);
Status Stamp(const std::string& host_path, FileTime time);

// Writes, as a change that a planned fault may fail or tear.
Status WriteAsChange(int descriptor, Bytes bytes);

// The terminal's error for errno; and for a host call that gives 0 or sets errno.
Error HostError();
inline Status HostStatus(int result) { return result == 0 ? kOk : HostError(); }

}  // namespace os::tree
