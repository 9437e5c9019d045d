// What the terminal does for the peer.
#include "filelink/engine/link_session.h"
#include "filelink/engine/paths.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

constexpr std::string_view kRoot = "\\";
constexpr std::string_view kSystemFolder = "\\windows";

// Whether `item` is `whole`, or a start of it that has at least the length of `folder`.
bool Agrees(std::string_view item, std::string_view folder, std::string_view whole) {
  return item.size() >= folder.size() && os::EqualsNoCase(item, whole.substr(0, item.size()));
}

}  // namespace

LinkSession::Procedure LinkSession::ProcedureFor(PcFrameCode code) {
  switch (code) {
    case PcFrameCode::kReceiveList: return &LinkSession::TakePcReceiveList;
    case PcFrameCode::kTransferInfo: return &LinkSession::ServeTransfer;
    case PcFrameCode::kAppend: return &LinkSession::ServeAppend;
    case PcFrameCode::kDelete: return &LinkSession::ServeDelete;
    case PcFrameCode::kMove: return &LinkSession::ServeMove;
    case PcFrameCode::kMakeFolder: return &LinkSession::ServeMakeFolder;
    case PcFrameCode::kReadFileInfo: return &LinkSession::ServeReadFileInfo;
    case PcFrameCode::kSetFileInfo: return &LinkSession::ServeSetFileInfo;
    case PcFrameCode::kDiskInfo: return &LinkSession::ServeDiskInfo;
    case PcFrameCode::kReadDateTime: return &LinkSession::ServeReadDateTime;
    case PcFrameCode::kSetDateTime: return &LinkSession::ServeSetDateTime;
    case PcFrameCode::kDisplay: return &LinkSession::ServeDisplay;
    case PcFrameCode::kBuzzer: return &LinkSession::ServeBuzzer;
    case PcFrameCode::kIdentify: return &LinkSession::ServeIdentification;
    default: return nullptr;
  }
}

bool LinkSession::TakePcReceiveList() {
  const LinkFrame& request = engine_.received();
  const std::string list(TextIn(request.data));
  if (list.size() > kLongestPeerPath) return status_.Fail(status::kBadContent);
  const auto kind = WalkKind{request.subcode} == WalkKind::kTree ? WalkKind::kTree : WalkKind::kFolder;
  return SendList(list, kind, /*overwrite=*/false,
                  [](std::string_view /*entry*/, std::string_view found) { return AddDrivePrefix(found); });
}

bool LinkSession::ServeTransfer() { return ReceiveAnnouncedFiles(nullptr); }

bool LinkSession::ServeAppend() {
  const std::string target = StripDrive(engine_.file_info().path);
  return CheckPcFileInfo(target, /*overwrite_read_only=*/false) && engine_.LinkAppendReceive(target);
}

bool LinkSession::ServeDelete() {
  const LinkFrame& request = engine_.received();
  const auto flags = static_cast<uint8_t>(request.subcode);
  os::ByteReader reader(request.data);
  const uint16_t count = reader.U16();
  const auto items = SplitList(TextIn(reader.TakeRest()));
  if (flags > (subcode::kDeleteReadOnly | subcode::kDeleteFolders) || count == 0 || count > items.size()) {
    return status_.Fail(status::kBadContent);
  }
  for (const std::string_view item : std::span(items).first(count)) {
    if (!DeleteItem(item, flags & subcode::kDeleteReadOnly, flags & subcode::kDeleteFolders)) return false;
  }
  return engine_.LinkAnswer();
}

bool LinkSession::DeleteItem(std::string_view item, bool read_only_too, bool folders_too) {
  // An empty item would stand for every file of the default folder.
  if (StripDrive(item).empty() || item.size() > kLongestPeerPath) return status_.Fail(status::kBadContent);
  const std::string path = ResolvePath(item);
  if (path == kRoot || (folders_too && Agrees(path, kRoot, "\\*.*"))) return status_.Fail(status::kCannotRemoveFolder);
  if (folders_too && Agrees(path, kSystemFolder, "\\windows\\*.*")) return status_.Fail(status::kSystemFolder);

  FileWalk walk(path, folders_too ? WalkKind::kTreeToDelete : WalkKind::kFolder);
  auto file = walk.NextWalkFile();
  if (!file) return DeleteFolder(path);
  for (; file; file = walk.NextWalkFile()) {
    if (!DeleteFound(*file, read_only_too)) return false;
  }
  return true;
}

bool LinkSession::DeleteFound(const FoundFile& file, bool read_only_too) {
  observer_.NotifyStage(Stage::kPeerDelete, file.info.path);
  if (os::DeleteFile(file.path)) return true;
  if ((file.info.attributes & os::attribute::kReadOnly) == 0) return status_.Fail(status::kCannotChangeFile);
  return (read_only_too && os::SetAttributes(file.path, os::attribute::kNormal) && os::DeleteFile(file.path)) ||
         status_.Fail(status::kReadOnly);
}

bool LinkSession::DeleteFolder(std::string_view path) {
  observer_.NotifyStage(Stage::kPeerDelete, path);
  if (NamesFolder(path)) path.remove_suffix(1);
  if (os::EqualsNoCase(path, kSystemFolder)) return status_.Fail(status::kSystemFolder);
  const auto folder = ToWide(path);
  return !folder || !os::FolderExists(*folder) || os::RemoveFolder(*folder) ||
         status_.Fail(status::kCannotRemoveFolder);
}

bool LinkSession::ServeMove() {
  const auto paths = SplitList(TextIn(engine_.received().data));
  if (paths.size() != 2 || !NamesFile(paths[0]) || !(NamesFile(paths[1]) || NamesFolder(paths[1]))) {
    return status_.Fail(status::kBadContent);
  }
  const std::string source = StripDrive(paths[0]);
  const std::string destination = MoveDestination(source, StripDrive(paths[1]));
  if (!ToWide(source) || !ToWide(destination)) return status_.Fail(status::kBadContent);
  if (!os::FileExists(os::FromMultibyte(source))) return status_.Fail(status::kFileNotFound);
  if (!os::EqualsNoCase(SplitPath(paths[0]).drive, SplitPath(paths[1]).drive) ||
      !MakeFolders(destination, build_.stores)) {
    return status_.Fail(status::kBadContent);
  }
  return (MoveTerminalFile(source, destination) || status_.Fail(status::kCannotMerge)) && engine_.LinkAnswer();
}

bool LinkSession::MoveTerminalFile(const std::string& source, const std::string& destination) {
  const std::u16string from = os::FromMultibyte(source);
  const std::u16string to = os::FromMultibyte(destination);
  Backup backup;
  if (!backup.Make(from) || os::EqualsNoCase(to, backup.path())) return false;
  if (os::EqualsNoCase(from, to)) return true;
  observer_.NotifyStage(Stage::kPeerMove, source);
  if (os::FileExists(to) ? os::MoveFileOver(from, to) : os::MoveFile(from, to)) return true;
  if (!os::FileExists(from)) backup.Restore();
  return false;
}

bool LinkSession::ServeMakeFolder() {
  const LinkFileInfo info = LinkFileInfo::Decode(engine_.received().data);
  std::string directory = StripDrive(info.path);
  if (!info.is_folder() || info.path.size() >= kLongestPath || directory.size() < 2)
    return status_.Fail(status::kBadContent);
  if (!NamesFolder(directory)) directory += '\\';
  for (const std::string_view level : FolderLevels(directory)) {
    observer_.NotifyStage(Stage::kPeerMakeFolder, level);
    if (!MakeFolder(level, kFlashDiskOnly)) return status_.Fail(status::kBadContent);
  }
  return engine_.LinkAnswer();
}

bool LinkSession::ServeReadFileInfo() {
  const char asked = engine_.received().subcode;
  const std::string_view pattern = TextIn(engine_.received().data);
  if ((asked != subcode::kFirst && asked != subcode::kNext) || pattern.size() > kLongestPeerPath) {
    return status_.Fail(status::kBadContent);
  }
  if (asked == subcode::kFirst) listing_.emplace(pattern, WalkKind::kFolder);
  auto file = listing_ ? listing_->NextWalkFile() : std::nullopt;
  observer_.NotifyStage(Stage::kPeerReadFileInfo, StripDrive(pattern));
  if (!file) return engine_.LinkFileInfoAnswer(std::nullopt);
  file->info.path = AddDrivePrefix(file->info.path);
  return engine_.LinkFileInfoAnswer(file->info);
}

bool LinkSession::ServeSetFileInfo() {
  SetTerminalFileInfo(LinkFileInfo::Decode(engine_.received().data));
  return engine_.LinkAnswer();
}

bool LinkSession::SetTerminalFileInfo(const LinkFileInfo& info) {
  if (info.path.size() > kLongestPath) return status_.Fail(status::kTooLong);
  const std::string path = StripDrive(info.path);
  observer_.NotifyStage(Stage::kPeerSetFileInfo, path);
  const std::u16string wide_path = ToWide(path).value_or(u"");
  const auto old = os::GetFileInfo(wide_path);
  if (!old || old->is_folder()) return status_.Fail(status::kFileNotFound);

  os::SetAttributes(wide_path, old->attributes & ~os::attribute::kReadOnly).Ignore();
  auto file = os::File::Open(wide_path, os::Access::kReadWrite, os::Creation::kOpenExisting);
  if (file && SetFileStamp(*file, info.time) && file->Close() && os::SetAttributes(wide_path, info.file_attributes())) {
    return true;
  }
  os::SetAttributes(wide_path, old->attributes).Ignore();
  return status_.Fail(file ? status::kCannotChangeFile : status::kFileNotFound);
}

bool LinkSession::ServeDiskInfo() {
  const std::string drive = os::ToUpper(TextIn(engine_.received().data).substr(0, 1));
  if (drive < "A" || drive > "Z") return status_.Fail(status::kBadContent);
  const LinkDiskInfo space = DiskSpace(drive.front(), build_.model);
  observer_.NotifyStage(Stage::kPeerDiskInfo, {});
  return engine_.LinkDiskInfoAnswer(space);
}

bool LinkSession::ServeReadDateTime() {
  observer_.NotifyStage(Stage::kPeerReadClock, {});
  return engine_.LinkDateTimeAnswer(LinkDateTime::From(os::LocalTime()));
}

bool LinkSession::ServeSetDateTime() {
  observer_.NotifyStage(Stage::kPeerSetClock, {});
  const auto time = RecordIn<LinkDateTime>(engine_.received().data);
  if (!time.DateInRange()) return status_.Fail(time.TimeInRange() ? status::kBadDate : status::kBadDateAndTime);
  if (!time.TimeInRange()) return status_.Fail(status::kBadTime);
  os::SetLocalTime(time.ToCalendar()).Ignore();
  return engine_.LinkAnswer();
}

bool LinkSession::ServeDisplay() {
  observer_.NotifyStage(Stage::kPeerMessage, TextIn(engine_.received().data));
  return engine_.LinkDisplayAnswer();
}

bool LinkSession::ServeBuzzer() {
  observer_.NotifyStage(Stage::kPeerBuzzer, {});
  if (!engine_.LinkBuzzerAnswer()) return false;
  observer_.NotifyStage(Stage::kDone, {});
  return true;
}

bool LinkSession::ServeIdentification() {
  return engine_.LinkIdGetAnswer(OwnIdentification(RowOf(build_.model).target_text));
}

}  // namespace nexor
