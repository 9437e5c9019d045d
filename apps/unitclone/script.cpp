#include "apps/unitclone/script.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace unitclone {
namespace {

struct Disk {
  Item item;
  os::Path root;
  std::span<const os::Path> left_out;
};

constexpr os::Path kLeftOutOfRamDisk[] = {
    u"\\FlashDisk",
    u"\\Recycled",
    u"\\ネットワーク",
    u"\\Windows\\www\\current-httpd.log",
    u"\\Windows\\NXCE.LOG",
    u"\\Windows\\FTPD.TMP",
    u"\\Windows\\imejppu.dic",
    u"\\Documents and Settings\\default\\user.hv",
    u"\\Documents and Settings\\system.hv",
};
constexpr os::Path kLeftOutOfFlashDisk[] = {u"\\FlashDisk\\Calibrate.dat"};

constexpr Disk kDisks[] = {
    {Item::kRamDisk, u"\\", kLeftOutOfRamDisk},
    {Item::kFlashDisk, u"\\FlashDisk\\", kLeftOutOfFlashDisk},
};

constexpr uint32_t kRomModule = 0x2000;
constexpr uint32_t kRomAttributes = os::attribute::kInRom | kRomModule;
constexpr int kDeepestLevel = 15;
constexpr size_t kLongestTransferFilePath = 127;

// NxceClone gives this ending to a file that it had to replace while it was in use.
constexpr os::Path kSetAsideEnding = u".#$%";

constexpr int kPercentCreated = 40;
constexpr int kPercentListed = 60;

class Script {
 public:
  explicit Script(const ControlPaths& paths) : paths_(paths), file_(paths.script) {}

  bool AddDisk(const Disk& disk) { return AddFolder(disk, disk.root, 0); }
  bool AddTransferFile(os::Path path) {
    return os::ToMultibyte(path).size() <= kLongestTransferFilePath && AddLine(path);
  }
  bool Close() { return file_.Close(); }

 private:
  bool AddFolder(const Disk& disk, os::Path folder, int level) {
    const auto entries = os::ListFolder(folder);
    // A disk that is not fitted, or a folder that has just been removed, holds nothing to send.
    if (!entries) return entries.error() == os::Error::kFileNotFound || entries.error() == os::Error::kPathNotFound;
    return std::ranges::all_of(*entries, [&](const os::FileInfo& entry) {
      const std::u16string path = os::JoinPath(folder, entry.name);
      if ((entry.attributes & kRomAttributes) != 0 || IsLeftOut(disk, path)) return true;
      if (!AddEntry(path, entry)) return false;
      return !entry.is_folder() || level == kDeepestLevel || AddFolder(disk, path, level + 1);
    });
  }

  // NxceClone could not send the script, which it holds open; the other control files get their lines elsewhere.
  bool IsLeftOut(const Disk& disk, os::Path path) const {
    const os::Path control_files[] = {paths_.script, paths_.registry_file, paths_.database_file,
                                      paths_.temporary_folder};
    const auto is_path = [&](os::Path other) { return os::EqualsNoCase(path, other); };
    return std::ranges::any_of(disk.left_out, is_path) || std::ranges::any_of(control_files, is_path);
  }

  bool AddEntry(os::Path path, const os::FileInfo& entry) {
    if (path.ends_with(kSetAsideEnding)) return true;
    if (entry.is_folder() || !os::EqualsNoCase(os::FolderOf(path), kStartUpFolder)) return AddLine(path);
    // If the copy fails, so does the transfer, at this line.
    const std::u16string copy = os::JoinPath(paths_.temporary_folder, entry.name);
    Discard(copy);
    os::CopyFile(path, copy, os::IfExists::kOverwrite).Ignore();
    return AddLine(copy);
  }

  bool AddLine(os::Path path) {
    std::string word = os::ToMultibyte(path);
    if (os::FromMultibyte(word) != path) return false;
    if (word.find(' ') != word.npos) word = fmt::format("\"{}\"", word);
    file_.Append(os::TextBytes(fmt::format("/SO {0} {0}\r\n", word)));
    return file_.ok();
  }

  const ControlPaths& paths_;
  ControlFile file_;
};

}  // namespace

Outcome WriteScript(const ControlPaths& paths, Selection selection, Progress& progress) {
  progress.Begin(Step::kListFiles);
  Script script(paths);
  progress.SetPosition(kPercentCreated);
  for (const Disk& disk : kDisks) {
    if (selection.Has(disk.item) && !script.AddDisk(disk)) return Outcome::kSendFailed;
  }
  if (!script.AddTransferFile(paths.registry_file) || !script.AddTransferFile(paths.database_file))
    return Outcome::kSendFailed;
  progress.SetPosition(kPercentListed);
  if (!script.Close()) return Outcome::kSendFailed;
  progress.Finish();
  return Outcome::kDone;
}

}  // namespace unitclone
