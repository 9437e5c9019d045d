// The terminal's requests, and the two halves of a transfer, which the peer's requests use too.
#include "filelink/engine/link_session.h"
#include "filelink/engine/paths.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

WalkKind WalkOf(const LinkJob& job) { return job.subfolders ? WalkKind::kTree : WalkKind::kFolder; }

}  // namespace

PeerIdRecord LinkSession::OwnIdentification(std::string_view text) const {
  PeerIdRecord record{.protocol_version = '1', .target_kind = 'W'};
  os::CopyBytes(os::MutableBytesOf(record.target_id), os::TextBytes(RowOf(build_.model).digits));
  os::CopyBytes(os::MutableBytesOf(record.text), os::TextBytes(text));
  return record;
}

std::optional<PeerIdRecord> LinkSession::RequestIdentification() {
  return engine_.LinkIdGet(OwnIdentification("Information Area"));
}

// The name each file gets at the peer is built from the destination text, the list entry and the
// path found for it. SendList takes this rule as a function, so it needs no knowledge of the job.
bool LinkSession::SendFiles(const LinkJob& job) {
  return SendList(job.first_text, WalkOf(job), job.overwrite, [&](std::string_view entry, std::string_view found) {
    return BuildSendName(job.second_text, entry, found);
  });
}

// The request only names the files wanted. The peer's transfer record has to arrive before
// ReceiveAnnouncedFiles, which takes the number of files from it. Handing over the job makes
// ReceiveEntry build local names from the job's texts instead of using the peer's path.
bool LinkSession::ReceiveFiles(const LinkJob& job) {
  status_.EnterStage(FailureStage::kReceiveList);
  if (!engine_.LinkRequestFiles(WalkOf(job), job.first_text)) return false;
  status_.EnterStage(FailureStage::kTransferInfo);
  return engine_.LinkWaitFor(PcFrameCode::kTransferInfo) && ReceiveAnnouncedFiles(&job);
}

bool LinkSession::AppendFile(const LinkJob& job) {
  status_.EnterStage(FailureStage::kAppend);
  return engine_.LinkAppendSend(job.first_text, job.second_text);
}

bool LinkSession::DeleteFiles(const LinkJob& job) {
  status_.EnterStage(FailureStage::kDelete);
  observer_.NotifyStage(Stage::kDelete, {});
  return engine_.LinkDelete(job.overwrite, job.subfolders, job.first_text);
}

bool LinkSession::MoveFile(const LinkJob& job) {
  status_.EnterStage(FailureStage::kMove);
  observer_.NotifyStage(Stage::kMove, {});
  return engine_.LinkMove(job.first_text, MoveDestination(job.first_text, job.second_text));
}

bool LinkSession::SetPeerClock(const LinkDateTime& time) {
  status_.EnterStage(FailureStage::kSetDateTime);
  observer_.NotifyStage(Stage::kSetClock, {});
  if (!engine_.LinkDateTimeSet(time)) return false;
  observer_.NotifyStage(Stage::kDone, {});
  return true;
}

// Goes through the list twice: once to count, as the peer is told the number of files first, and
// once to send. A malformed list or one that finds nothing is refused before anything is sent.
bool LinkSession::SendList(std::string_view list, WalkKind kind, bool overwrite, const NameForPeer& name_for_peer) {
  auto transfer = CountListFiles(list, kind);
  if (!transfer) return status_.Fail(status::kBadParameter);
  if (transfer->files == 0) return status_.Fail(status::kFileNotFound);
  transfer->overwrite = overwrite;
  status_.EnterStage(FailureStage::kTransferInfo);
  if (!engine_.LinkSendInfo(*transfer)) return false;

  for (const std::string_view entry : SplitList(list)) {
    FileWalk walk(entry, kind);
    auto file = walk.NextWalkFile();
    // An entry that finds no file ends the transfer even if others match. If the first of two
    // entries finds three files and the second none, the count is 3, three files go out, and then
    // this fails.
    if (!file) return status_.Fail(status::kFileNotFound);
    for (; file; file = walk.NextWalkFile()) {
      // Puts the peer's name into the record and keeps the local path, which LinkSendFile needs to
      // open the file. The new name is worked out from the old path before the exchange takes
      // place.
      const std::string local_path = std::exchange(file->info.path, name_for_peer(entry, file->info.path));
      status_.EnterStage(FailureStage::kFileInfo);
      if (!engine_.LinkSendInfo(file->info)) return false;
      status_.EnterStage(FailureStage::kFileData);
      if (!engine_.LinkSendFile(local_path)) return false;
    }
  }
  return true;
}

// Needs the transfer record to have arrived already. With a count of 2 it waits for two file
// records; with 0 it only answers and succeeds.
bool LinkSession::ReceiveAnnouncedFiles(const LinkJob* job) {
  if (!engine_.LinkAnswerTransfer(TransferAnswer::kTransferInfo)) return false;
  for (uint16_t left = engine_.transfer_info().files; left > 0; --left) {
    status_.EnterStage(FailureStage::kFileInfo);
    if (!engine_.LinkWaitFor(PcFrameCode::kFileInfo) || !ReceiveEntry(job)) return false;
  }
  return true;
}

bool LinkSession::ReceiveEntry(const LinkJob* job) {
  const LinkFileInfo& info = engine_.file_info();
  // Without a job the peer's path is taken as it stands. With one, a path that climbs out through
  // ".." gives no name and is refused.
  const auto named = job ? BuildReceiveName(job->second_text, job->first_text, job->subfolders, info.path) : info.path;
  if (!named) return status_.Fail(status::kBadContent);
  const std::string path = StripDrive(*named);

  if (build_.has_folder_entries && info.is_folder() && !job) {
    // Looked up before anything is made, so that a folder that is already there counts as success.
    // MakeFolders makes just the folders leading to the last name, so the last one needs
    // MakeFolder.
    const bool exists = os::GetFileInfo(ToWide(path).value_or(u"")).ok();
    if (!MakeFolders(path, build_.stores) || !(exists || MakeFolder(path, build_.stores))) {
      return status_.Fail(status::kBadContent);
    }
    return engine_.LinkAnswerTransfer(TransferAnswer::kFolderEntry);
  }

  // The check comes before the answer, so a refused file is never acknowledged and its data is not
  // waited for.
  if (!CheckPcFileInfo(path, job && job->overwrite) || !engine_.LinkAnswerTransfer(TransferAnswer::kFileInfo)) {
    return false;
  }
  status_.EnterStage(FailureStage::kFileData);
  const bool overwrite = job ? job->overwrite : engine_.transfer_info().overwrite != 0;
  return engine_.LinkReceiveFile(path, overwrite) && engine_.LinkAnswerTransfer(TransferAnswer::kFileData);
}

// Also makes the folders that the file needs.
bool LinkSession::CheckPcFileInfo(const std::string& path, bool overwrite_read_only) {
  const LinkDateTime& time = engine_.file_info().time;
  const auto wide_path = ToWide(path);
  // MakeFolders stands last because it changes the disk: a bad name, date or time leaves no new
  // folders behind.
  if (!wide_path || !time.DateInRange() || !time.TimeInRange() || !MakeFolders(path, build_.stores)) {
    return status_.Fail(status::kBadContent);
  }
  const auto old = os::GetFileInfo(*wide_path);
  // A new file, or a transfer record that asks for overwriting, passes before the old file's
  // attributes matter. Otherwise a read-only file needs the caller's permission, and a folder of
  // that name is refused.
  if (!old || engine_.transfer_info().overwrite != 0) return true;
  if (old->is_read_only() && !overwrite_read_only) return status_.Fail(status::kReadOnly);
  return !old->is_folder() || status_.Fail(status::kBadContent);
}

}  // namespace nexor
