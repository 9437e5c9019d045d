/*
 * Mounts and unmounts a store by renaming its host folder between the unit's root and the folder
 * of unmounted stores, so the files inside go with it untouched. Both directions hold the tree's
 * lock from the look at the name to the rename.
 */
#include "platform/files/stores.h"

#include <cstdio>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/files/tree.h"
#include "platform/kernel/clock.h"

namespace os {
namespace {

bool IsStore(const FileInfo& info) { return (info.attributes & attribute::kTemporary) != 0; }

Result<tree::Entry> LocateInRoot(Path name) {
  const auto names = tree::SplitPath(name);
  if (!names) return names.error();
  // A single plain name must come out unchanged, which refuses "\Card", "Card\" and "Temp\Card".
  if (names->size() != 1 || names->front() != name) return Error::kInvalidName;
  return tree::Locate(name);
}

}  // namespace

Status MountStore(Path name) {
  const tree::Lock lock;
  const auto entry = LocateInRoot(name);
  if (!entry) return entry.status();
  if (entry->exists()) return Error::kAlreadyExists;

  // Found in any letter case, so a store kept as "Test Card" comes back for "TEST CARD" and takes
  // the new spelling.
  const auto known = tree::FindOnHost(tree::UnmountedRoot(), name);
  const std::string unmounted = tree::UnmountedRoot() + '/' + (known ? known->name : ToUtf8(name));
  if (!known) {
    if (mkdir(unmounted.c_str(), S_IRWXU) != 0) return tree::HostError();
    if (const Status stamped = tree::Stamp(unmounted, SystemTime()); !stamped) return stamped;
  }
  // This mark is what makes the folder a store to UnmountStore.
  if (chmod(unmounted.c_str(), tree::ModeFor(attribute::kTemporary)) != 0) return tree::HostError();
  return tree::HostStatus(rename(unmounted.c_str(), entry->own_path.c_str()));
}

Status UnmountStore(Path name) {
  const tree::Lock lock;
  const auto entry = LocateInRoot(name);
  if (!entry) return entry.status();
  if (!IsStore(entry->Info())) return Error::kPathNotFound;
  const std::string unmounted = tree::UnmountedRoot() + '/' + ToUtf8(entry->store);
  return tree::HostStatus(rename(entry->own_path.c_str(), unmounted.c_str()));
}

}  // namespace os
