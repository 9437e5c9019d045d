/*
 * Prepares the file tree for the host's side: it fills the tree of a new unit, and finds a program
 * or library and holds it for running. The hold is a claim tied to the open descriptor that the
 * caller receives.
 */
#include "platform/files/host_side.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/sharing.h"
#include "platform/files/tree.h"
#include "platform/posix/unit.h"

namespace posix {

namespace tree = os::tree;

os::Status CreateFactoryFiles() {
  const std::string root = tree::OwnRoot();
  // mkdir fails on a folder that exists, so a unit that already has a tree is refused.
  if (mkdir(root.c_str(), S_IRWXU) != 0 || mkdir(tree::UnmountedRoot().c_str(), S_IRWXU) != 0) return tree::HostError();
  std::error_code error;
  std::filesystem::copy(BuildFolder() + "/factory/files", root, std::filesystem::copy_options::recursive, error);
  if (error) {
    // HostError goes by errno, but the copy reports its failure only in `error`.
    errno = error.value();
    return tree::HostError();
  }
  return tree::HostStatus(chmod((root + "/FlashDisk").c_str(), tree::ModeFor(os::attribute::kTemporary)));
}

// Does without the tree's lock, since the kernel calls it and must wait for nobody.
os::Result<Executable> HoldExecutable(os::Path path) {
  const auto entry = tree::Find(path);
  if (!entry) return entry.error();
  if (entry->is_folder()) return os::Error::kAccessDenied;
  auto hold = tree::OpenOnHost(entry->host_path(), O_RDONLY);
  if (!hold) return hold.error();
  if (entry->is_own()) {
    // Only own files need the claim, since those of the image are not written or deleted.
    if (const os::Status claim = tree::ClaimRunning(hold->get()); !claim) return claim.error();
    // A file that came straight from the host may lack the permission.
    const mode_t mode = entry->status.st_mode;
    // Adds the one bit and keeps the rest of the mode, which also carries the file's attributes.
    if (!(mode & S_IXUSR) && fchmod(hold->get(), mode | S_IXUSR) != 0) return tree::HostError();
  }
  return Executable{entry->terminal_path, entry->host_path(), *std::move(hold)};
}

// The first match wins, so a library of the unit hides one of the same name in the image.
std::string LibrarySearchPath() { return tree::OwnRoot() + "/Windows:" + tree::ImageRoot() + "/Windows"; }

}  // namespace posix
