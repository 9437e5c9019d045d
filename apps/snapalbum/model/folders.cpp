/*
 * Tells the documents folder and the stores apart from ordinary folders, and finds the folders to
 * start in, to list and to create. The stores are asked for anew at each call, so one that comes
 * or goes is noticed the next time. Paths are compared without their leading backslash, as a name
 * from a folder listing has none.
 */
#include "apps/snapalbum/model/folders.h"

#include "apps/snapalbum/model/settings.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/storage/storage_manager.h"

namespace album {
namespace {

constexpr os::Path kFlashDisk = u"FlashDisk";

os::Path Unrooted(os::Path path) { return path.starts_with(kRootFolder) ? path.substr(kRootFolder.size()) : path; }

// As the stores' profiles name them.
std::vector<std::u16string> StorageFolders() {
  std::vector<std::u16string> folders;
  for (const os::StoreInfo& store : os::ListStores().value_or({})) {
    // A store whose profile gives no folder is passed over.
    if (const auto folder = os::ReadProfileText(store, u"Folder")) folders.push_back(*folder);
  }
  return folders;
}

}  // namespace

// The whole path has to match, so a folder inside a store is ordinary.
FolderKind KindOfFolder(os::Path folder) {
  if (os::EqualsNoCase(Unrooted(folder), Unrooted(kDocumentsFolder))) return FolderKind::kDocuments;
  for (const std::u16string& storage : StorageFolders()) {
    if (os::EqualsNoCase(Unrooted(folder), Unrooted(storage))) return FolderKind::kStorage;
  }
  return FolderKind::kOrdinary;
}

bool IsInMainMemory(os::Path folder) { return os::StartsWithNoCase(Unrooted(folder), Unrooted(kDocumentsFolder)); }

std::u16string StartFolder(uint32_t save_folder) {
  for (const std::u16string& storage : StorageFolders()) {
    const SaveFolder serves = storage == kFlashDisk ? kSaveOnFlashDisk : kSaveOnCard;
    std::u16string folder = os::JoinPath(kRootFolder, storage);
    // If several stores serve the same setting, the first whose folder exists is taken.
    if (serves == save_folder && os::FolderExists(folder)) return folder;
  }
  return std::u16string(kDocumentsFolder);
}

std::vector<std::u16string> Subfolders(os::Path folder) {
  std::vector<std::u16string> names;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) {
    // The test for the root comes first, which spares other folders a query of the stores for each
    // entry.
    if (entry.is_folder() && (folder != kRootFolder || KindOfFolder(entry.name) != FolderKind::kOrdinary)) {
      names.push_back(entry.name);
    }
  }
  return names;
}

std::optional<std::u16string> FreeFolderName(os::Path parent) {
  for (int number = 0;; ++number) {
    std::u16string name(kNewFolderName);
    if (number > 0) name += os::DecimalText(number);
    const std::u16string path = os::JoinPath(parent, name);
    if (path.size() >= os::kMaxPath) return std::nullopt;
    // A file of that name counts as taken too.
    if (!os::GetFileInfo(path)) return name;
  }
}

}  // namespace album
