#include "filelink/engine/file_service.h"

#include <algorithm>

#include "filelink/engine/paths.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/system.h"
#include "platform/registry/registry.h"

namespace nexor {
namespace {

constexpr std::u16string_view kBackupName = u"NX.TMP";
constexpr size_t kAppendPiece = 5000;

constexpr auto kDriveKey = os::CurrentUser(u"Software\\VANTO\\NXCE\\DRIVE");

bool CopyToEnd(os::Path part_path, os::File& target) {
  auto part = os::File::Open(part_path, os::Access::kRead, os::Creation::kOpenExisting);
  if (!part || !target.Seek(0, os::Origin::kEnd)) return false;
  std::array<uint8_t, kAppendPiece> piece;
  while (true) {
    const auto size = part->Read(piece);
    if (!size || !target.Write(os::Bytes(piece).first(*size))) return false;
    if (*size < piece.size()) return true;
  }
}

std::u16string DriveFolder(char letter, const LinkModelRow& row) {
  if (auto folder = os::ReadString(kDriveKey, std::u16string(1, static_cast<char16_t>(letter)))) return *folder;
  const bool japanese = os::SystemLanguage() == os::kJapanese;
  switch (letter) {
    case 'C': return u"\\Windows";
    case 'D': return std::u16string(japanese ? row.d_japanese : row.d);
    case 'E': return std::u16string(japanese ? row.e_japanese : row.e);
    case 'F': return std::u16string(row.f);
    default: return {};
  }
}

}  // namespace

Backup::~Backup() {
  if (made()) DeleteTemporaryFile(path_);
}

os::Status Backup::Make(os::Path original) {
  std::u16string path = os::JoinPath(os::FolderOf(original), kBackupName);
  if (const os::Status copied = os::CopyFile(original, path, os::IfExists::kFail); !copied) return copied;
  original_ = original;
  path_ = std::move(path);
  return os::kOk;
}

void Backup::Restore() { os::MoveFileOver(std::exchange(path_, {}), original_).Ignore(); }

ReceivedFile::~ReceivedFile() {
  if (complete_) return;
  // A create that failed may still have moved the old file aside.
  const bool replaced = file_ || !os::FileExists(path_);
  file_.reset();
  if (!replaced) return;
  if (backup_.made()) {
    backup_.Restore();
  } else {
    os::DeleteFile(path_).Ignore();
  }
}

bool ReceivedFile::BackUpOldFile() {
  if (!os::FileExists(path_)) return true;
  const os::Status made = backup_.Make(path_);
  return made || status_.FailOnFile(FileError::kWrite, made.error());
}

bool ReceivedFile::Write(os::Bytes bytes) {
  if (!file_ && !Create()) return false;
  const os::Status written = file_->Write(bytes);
  return written || status_.FailOnFile(FileError::kWrite, written.error());
}

bool ReceivedFile::Create() {
  const auto old = os::GetFileInfo(path_);
  const bool unprotected = overwrite_read_only_ && old && old->is_read_only() &&
                           os::SetAttributes(path_, old->attributes & ~os::attribute::kReadOnly);
  auto file = build_.create_file(path_);
  if (file) {
    file_ = *std::move(file);
    return true;
  }
  if (unprotected) os::SetAttributes(path_, old->attributes).Ignore();
  if (file.error() == os::Error::kAccessDenied) return status_.Fail(status::kReadOnly);
  return status_.FailOnFile(FileError::kWrite, file.error());
}

bool ReceivedFile::SetReceivedFileTime(const LinkDateTime& time) {
  const os::Status stamped = SetFileStamp(*file_, time);
  return stamped || status_.FailOnFile(FileError::kTimeStamp, stamped.error());
}

bool ReceivedFile::Complete(const LinkFileInfo& info) {
  if (!SetReceivedFileTime(info.time)) return false;
  if (const os::Status closed = file_->Close(); !closed) return status_.FailOnFile(FileError::kWrite, closed.error());
  const os::Status marked = os::SetAttributes(path_, info.file_attributes());
  complete_ = marked.ok();
  return complete_ || status_.FailOnFile(FileError::kTimeStamp, marked.error());
}

os::Status SetFileStamp(os::File& file, const LinkDateTime& time) {
  const auto stamp = time.ToFileStamp();
  return stamp ? file.SetWriteTime(*stamp) : os::Error::kInvalidParameter;
}

bool AppendReceivedPart(os::Path part, os::Path target) {
  if (!os::GetFileInfo(target)) return os::MoveFile(part, target).ok();
  Backup backup;
  if (!backup.Make(target)) return false;
  auto file = os::File::Open(target, os::Access::kReadWrite, os::Creation::kOpenExisting);
  if (!file) return false;
  const bool copied = CopyToEnd(part, *file);
  if (file->Close() && copied) return true;
  backup.Restore();
  return false;
}

void DeleteTemporaryFile(os::Path path) {
  if (os::DeleteFile(path).error() != os::Error::kAccessDenied) return;
  if (os::SetAttributes(path, os::attribute::kNormal)) os::DeleteFile(path).Ignore();
}

bool MakeFolder(std::string_view path, std::span<const std::u16string_view> stores) {
  const auto folder = ToWide(path);
  if (!folder) return false;
  if (os::FolderExists(*folder)) return true;
  const bool is_store = std::ranges::any_of(stores, [&](os::Path store) { return os::EqualsNoCase(store, *folder); });
  return !is_store && os::CreateFolder(*folder);
}

bool MakeFolders(std::string_view file_path, std::span<const std::u16string_view> stores) {
  return NamesFile(file_path) && std::ranges::all_of(FolderLevels(SplitPath(file_path).directory),
                                                     [&](std::string_view level) { return MakeFolder(level, stores); });
}

LinkDiskInfo DiskSpace(char letter, Model model) {
  const std::u16string folder = DriveFolder(letter, RowOf(model));
  const auto space = os::GetDiskSpace(folder);
  if (folder.empty() || !os::FolderExists(folder) || !space) return {.status = LinkDiskInfo::kFailed};
  return {.total_bytes = static_cast<uint32_t>(space->total), .free_bytes = static_cast<uint32_t>(space->free)};
}

}  // namespace nexor
