// The request primitives.
#include "filelink/engine/link_engine.h"
#include "filelink/engine/paths.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

using Event = MatrixEvent;

constexpr std::array<uint8_t, 2> kPlainAnswer{};
constexpr std::array<uint8_t, 25> kNoMatchAnswer{};
constexpr size_t kLongestIdleText = 255;
constexpr size_t kLongestMessage = 1024;

// A USB peer may miss what is sent just after the line has come up.
constexpr auto kUsbIdentificationRetry = 500ms;
constexpr auto kIdentificationPause = 100ms;

os::Buffer Terminated(std::string_view text) { return os::ByteWriter().Append(os::TextBytes(text)).U8(0).Take(); }

}  // namespace

bool LinkEngine::LinkInit() { return Run(Event::kInit); }
bool LinkEngine::LinkOpen() { return Run(Event::kOpen); }
void LinkEngine::LinkClose() { RunMatrix(Event::kClose); }

bool LinkEngine::LinkEnd(uint16_t status_word) {
  Load(FrameKind::kRequest, letter::kEnd, subcode::kNone, os::BytesOf(status_word));
  return Run(EndEventFor(EndStatus{status_word}.status_class()));
}

PcFrameCode LinkEngine::LinkIdleNotice(std::string_view text) {
  Load(FrameKind::kRequest, letter::kIdle, text.empty() ? subcode::kNone : subcode::kWithText,
       os::TextBytes(os::CutMultibyte(text, kLongestIdleText)));
  return RunMatrix(Event::kSendIdleNotice);
}

PcFrameCode LinkEngine::LinkWaitCommand() { return RunMatrix(Event::kWaitCommand); }
bool LinkEngine::LinkWaitFor(PcFrameCode expected) { return Run(Event::kWaitCommand, expected); }

bool LinkEngine::LinkSendInfo(const TransferInfo& info) {
  BeginTransfer(info);
  Load(FrameKind::kRequest, letter::kSend, subcode::kTransferInfo, os::BytesOf(info));
  return Run(Event::kSendTransferInfo);
}

bool LinkEngine::LinkSendInfo(const LinkFileInfo& info) {
  BeginFile(info);
  folder_entry_ = build_.has_folder_entries && info.is_folder();
  Load(FrameKind::kRequest, letter::kSend, subcode::kFileInfo, info.Encode());
  return Run(Event::kSendFileInfo);
}

bool LinkEngine::LinkSendFile(const std::string& path) {
  if (path.size() > kLongestPath) return status_.Fail(status::kBadParameter);
  trace_.sent_file = path;
  observer_.NotifyTransfer(RunningTransfer::kSend, path);
  return Run(Event::kSendFile);
}

bool LinkEngine::LinkRequestFiles(WalkKind kind, std::string_view list) {
  Load(FrameKind::kRequest, letter::kReceiveList, static_cast<char>(kind),
       os::ByteWriter().Append(os::TextBytes(list)).U16(0).bytes());
  return Run(Event::kSendReceiveList);
}

bool LinkEngine::LinkAnswerTransfer(TransferAnswer answer) {
  const auto send = [this](char answer_subcode, Event event) {
    Load(FrameKind::kAnswer, letter::kSend, answer_subcode, kPlainAnswer);
    return Run(event);
  };
  folder_entry_ = answer == TransferAnswer::kFolderEntry;
  if (answer == TransferAnswer::kTransferInfo) return send(subcode::kTransferInfo, Event::kAnswerTransferInfo);
  if (answer == TransferAnswer::kFileData) return send(subcode::kFileData, Event::kAnswerFileData);
  return send(subcode::kFileInfo, Event::kAnswerFileInfo);
}

bool LinkEngine::LinkReceiveFile(const std::string& path, bool overwrite_read_only) {
  const auto wide_path = ToWide(path);
  if (!wide_path || path.size() > kLongestPath) return status_.Fail(status::kBadParameter);
  trace_.received_file = path;
  observer_.NotifyTransfer(RunningTransfer::kReceive, path);
  ReceivedFile file(build_, status_, *wide_path, overwrite_read_only);
  return file.BackUpOldFile() && ReceiveInto(file);
}

bool LinkEngine::LinkAppendSend(const std::string& local_path, const std::string& peer_path) {
  const auto local = os::GetFileInfo(ToWide(local_path).value_or(u""));
  if (!NamesFile(local_path) || !NamesFile(peer_path) || !local || local->is_folder()) {
    return status_.Fail(status::kBadParameter);
  }
  const LinkFileInfo part = LinkFileInfo::Of(*local, peer_path);
  BeginTransfer({.files = 1, .total_bytes = part.size});
  BeginFile(part);
  trace_.sent_file = local_path;
  observer_.NotifyTransfer(RunningTransfer::kAppendAtPeer, local_path);
  return Request(letter::kAppend, subcode::kFileInfo, part.Encode()) && Run(Event::kSendFile);
}

bool LinkEngine::LinkAppendReceive(const std::string& target) {
  const auto wide_target = ToWide(target);
  if (!wide_target || !NamesFile(target) || os::EqualsNoCase(SplitPath(target).name, kAppendPartName)) {
    return status_.Fail(status::kBadParameter);
  }
  if (const auto old = os::GetFileInfo(*wide_target); old && old->is_read_only())
    return status_.Fail(status::kReadOnly);
  observer_.NotifyTransfer(RunningTransfer::kAppendAtTerminal, target);
  trace_.received_file = MakeTempName(target, kAppendPartName);
  if (!AnswerAppend(subcode::kFileInfo)) return false;

  const std::u16string part_path = os::FromMultibyte(trace_.received_file);
  {
    const os::ScopeExit clean_up([&] {
      appending_ = false;
      DeleteTemporaryFile(part_path);
    });
    appending_ = true;
    ReceivedFile part(build_, status_, part_path, /*overwrite_read_only=*/true);
    if (!ReceiveInto(part)) return false;
    if (!AppendReceivedPart(part_path, *wide_target)) return status_.Fail(status::kCannotMerge);
  }
  return AnswerAppend(subcode::kFileData);
}

bool LinkEngine::LinkDelete(bool read_only_too, bool folders_too, std::string_view list) {
  const auto count = static_cast<uint16_t>(SplitList(list).size());
  if (count == 0) return status_.Fail(status::kBadParameter);
  const auto flags =
      static_cast<char>((read_only_too ? subcode::kDeleteReadOnly : 0) | (folders_too ? subcode::kDeleteFolders : 0));
  return Request(letter::kDelete, flags, os::ByteWriter().U16(count).Append(Terminated(list)).bytes());
}

bool LinkEngine::LinkMove(std::string_view source, std::string_view destination) {
  if (!NamesFile(source) || !(NamesFile(destination) || NamesFolder(destination))) {
    return status_.Fail(status::kBadParameter);
  }
  return Request(letter::kMove, subcode::kNone,
                 Terminated(std::string(source).append(kListSeparator).append(destination)));
}

bool LinkEngine::LinkMakeDir(const LinkFileInfo& folder) {
  return Request(letter::kMakeFolder, subcode::kNone, folder.Encode());
}

std::optional<LinkFileInfo> LinkEngine::LinkGetFileInfo(bool first, std::string_view pattern) {
  if (!Request(letter::kReadFileInfo, first ? subcode::kFirst : subcode::kNext, Terminated(pattern)))
    return std::nullopt;
  return LinkFileInfo::Decode(received_.data);
}

bool LinkEngine::LinkSetFileInfo(const LinkFileInfo& info) {
  return Request(letter::kSetFileInfo, subcode::kNone, info.Encode());
}

std::optional<LinkDiskInfo> LinkEngine::LinkGetDiskInfo(char drive) {
  if (!Request(letter::kDiskInfo, subcode::kNone, os::BytesOf(drive))) return std::nullopt;
  return RecordIn<LinkDiskInfo>(received_.data);
}

std::optional<LinkDateTime> LinkEngine::LinkDateTimeGet() {
  if (!Request(letter::kReadClock, subcode::kNone, {})) return std::nullopt;
  return RecordIn<LinkDateTime>(received_.data);
}

bool LinkEngine::LinkDateTimeSet(const LinkDateTime& time) {
  return Request(letter::kSetClock, subcode::kNone, os::BytesOf(time));
}

bool LinkEngine::LinkDisplay(std::string_view text) {
  if (text.size() > kLongestMessage) return status_.Fail(status::kBadParameter);
  return Request(letter::kDisplay, subcode::kNone, Terminated(text));
}

bool LinkEngine::LinkBuzzer() { return Request(letter::kBuzzer, subcode::kNone, {}); }

bool LinkEngine::LinkDataTransmit(const DataTransmitBlock& block) {
  if (block.data.size() > DataTransmitBlock::kMostData) return status_.Fail(status::kBadParameter);
  return Request(letter::kDataTransmit, subcode::kNone, block.Encode());
}

std::optional<PeerIdRecord> LinkEngine::LinkIdGet(const PeerIdRecord& own) {
  Load(FrameKind::kRequest, letter::kIdentify, subcode::kIdentify, os::BytesOf(own));
  const bool answered =
      build_.repeats_identification ? RepeatIdentification() : Run(EventOf(Command::kIdentify, Turn::kSendRequest));
  if (!answered) return std::nullopt;
  return RecordIn<PeerIdRecord>(received_.data);
}

// Asks again after an answer that is damaged or none, until the line fails or one receive wait is over.
bool LinkEngine::RepeatIdentification() {
  previous_event_ = EventOf(Command::kIdentify, Turn::kSendRequest);
  port_.ArmTimer(LinkPort::TimerKind::kIdentification);
  const os::ScopeExit stop_timer([this] { port_.StopTimer(); });
  while (SendLoaded(MatrixPhase::kCommandAnswer, ReceiveState::kNothing)) {
    if (port_.is_usb() && !port_.AwaitInput(kUsbIdentificationRetry)) continue;
    const auto kind = channel_.HuntForFrame(/*requests_only=*/false);
    const auto header = kind ? channel_.ReceiveHeader(*kind) : std::nullopt;
    auto frame = header ? channel_.ReceiveBody(*header) : std::nullopt;
    bool answered = false;
    if (frame) {
      received_ = *std::move(frame);
      answered = TakeAnswer();
    }
    os::Sleep(kIdentificationPause);
    if (answered) return true;

    const EndStatus failure = status_.TakeEndStatus();
    if (failure.status_class() != end_code::kProtocol || failure.word == status::kTimedOut || !kind) {
      status_.SetEndStatus(failure);
      return false;
    }
  }
  return false;
}

bool LinkEngine::LinkAnswer() { return Answer(subcode::kNone, kPlainAnswer); }

bool LinkEngine::LinkFileInfoAnswer(const std::optional<LinkFileInfo>& match) {
  return match ? Answer(received_.subcode, match->Encode()) : Answer(received_.subcode, kNoMatchAnswer);
}

bool LinkEngine::LinkDiskInfoAnswer(const LinkDiskInfo& disk) { return Answer(subcode::kNone, os::BytesOf(disk)); }
bool LinkEngine::LinkDateTimeAnswer(const LinkDateTime& time) { return Answer(subcode::kNone, os::BytesOf(time)); }
bool LinkEngine::LinkIdGetAnswer(const PeerIdRecord& own) { return Answer(subcode::kIdentify, os::BytesOf(own)); }

bool LinkEngine::Answer(char answer_subcode, os::Bytes data) {
  Load(FrameKind::kAnswer, received_.letter, answer_subcode, data);
  return Run(EventOf(FindCommand(received_.letter)->command, Turn::kSendAnswer));
}

// A frame that the matrix accepts but the caller has no use for is out of order.
bool LinkEngine::Run(Event event, PcFrameCode expected) {
  const PcFrameCode code = RunMatrix(event);
  if (code == expected) return true;
  if (code != PcFrameCode::kFailed && code != PcFrameCode::kEnd) status_.Fail(status::kOutOfOrder);
  return false;
}

bool LinkEngine::Request(char request_letter, char request_subcode, os::Bytes data) {
  Load(FrameKind::kRequest, request_letter, request_subcode, data);
  return Run(EventOf(FindCommand(request_letter)->command, Turn::kSendRequest));
}

bool LinkEngine::AnswerAppend(char answer_subcode) {
  Load(FrameKind::kAnswer, letter::kAppend, answer_subcode, kPlainAnswer);
  return Run(EventOf(Command::kAppend, Turn::kSendAnswer));
}

void LinkEngine::Load(FrameKind kind, char frame_letter, char frame_subcode, os::Bytes data) {
  loaded_ = {kind, frame_letter, frame_subcode, {data.begin(), data.end()}};
}

}  // namespace nexor
