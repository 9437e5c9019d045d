// The matrix loop and its actions.
#include "filelink/engine/link_engine.h"

#include "filelink/engine/paths.h"
#include "platform/base/scope_exit.h"

namespace nexor {
namespace {

using Event = MatrixEvent;
using Phase = MatrixPhase;

PcFrameCode Outcome(bool done) { return done ? PcFrameCode::kNone : PcFrameCode::kFailed; }

// After these the peer may begin a new exchange; after any other it owes a file's information.
bool EndsAnExchange(Event event) {
  return event == Event::kSendReceiveList || event == Event::kAnswerFileData || event == Event::kSendFile ||
         TurnOf(event) == Turn::kSendAnswer;
}

}  // namespace

PcFrameCode LinkEngine::RunMatrix(Event event) {
  line_lost_ = false;
  while (true) {
    trace_.TraceMatrixStep(phase_, event);
    receive_state_ = ReceiveState::kNothing;
    const PcFrameCode code = Perform(event);
    if (!IsPeerEvent(event)) previous_event_ = event;

    if (code == PcFrameCode::kEnd && phase_ == Phase::kCommandAnswer) {
      line_lost_ = true;
      return PcFrameCode::kFailed;
    }
    if (code != PcFrameCode::kNone || receive_state_ == ReceiveState::kNothing) return code;
    const auto next = ReceiveFrame();
    if (!next) return PcFrameCode::kFailed;
    event = *next;
  }
}

std::optional<Event> LinkEngine::ReceiveFrame() {
  const auto fail = [this](uint16_t word) {
    status_.Fail(word);
    return std::nullopt;
  };
  const bool in_file = receive_state_ == ReceiveState::kFileData;
  port_.ArmTimer(LinkPort::TimerKind::kFrame);
  const os::ScopeExit stop_timer([this] { port_.StopTimer(); });

  const auto kind = channel_.HuntForFrame(in_file);
  line_lost_ = !kind;
  const auto header = kind ? channel_.ReceiveHeader(*kind) : std::nullopt;
  if (!header) return std::nullopt;
  if (in_file && header->is_file_data())
    return ReceiveFileData(*header) ? std::optional(Event::kGotFileData) : std::nullopt;
  if (in_file && header->letter != letter::kEnd) return fail(status::kNotFileData);

  auto frame = channel_.ReceiveBody(*header);
  if (!frame) return std::nullopt;
  received_ = *std::move(frame);
  const auto event = DecodeFrameEvent(received_);
  if (!event || (received_.letter == letter::kDataTransmit && !build_.has_data_transmit))
    return fail(status::kUnknownFrame);
  return event;
}

PcFrameCode LinkEngine::Perform(Event event) {
  using enum ReceiveState;
  switch (ActionFor(phase_, event)) {
    case Action::kPrepareLink: return Outcome(port_.Prepare());
    case Action::kOpenLink: return Outcome(OpenLink());
    case Action::kCloseLink:
      port_.Close();
      phase_ = Phase::kDataLink;
      return PcFrameCode::kNone;

    case Action::kSendTransferInfo:
    case Action::kSendIdleNotice: return Outcome(SendLoaded(Phase::kWaitEvent, kFrame));
    case Action::kSendFileInfo: return Outcome(SendLoaded(Phase::kFileInfoSend, kFrame));
    case Action::kSendCommand: return Outcome(SendLoaded(Phase::kCommandAnswer, kFrame));
    case Action::kSendFileData: return Outcome(SendFileData());
    case Action::kSendEnd: return Outcome(SendEnd());

    case Action::kSendReceiveList:
    case Action::kAnswerTransferInfo:
    case Action::kAnswerCommand: return Outcome(SendLoaded(Phase::kWaitEvent, kNothing));
    case Action::kAnswerFileInfo: return Outcome(AnswerFileInfo());
    case Action::kAnswerFileData:
      return Outcome(SendLoaded(files_remain() ? Phase::kFileDataReceive : Phase::kWaitEvent, kNothing));
    case Action::kAnswerAppend:
      return Outcome(
          SendLoaded(phase_ == Phase::kFileDataReceive ? Phase::kWaitEvent : Phase::kFileInfoReceive, kNothing));

    case Action::kStartFileReceive:
      phase_ = Phase::kFileDataReceive;
      receive_state_ = kFileData;
      return PcFrameCode::kNone;
    case Action::kWaitCommand: WaitCommand(); return PcFrameCode::kNone;

    case Action::kTakeTransferAnswer: return Outcome(TakeTransferAnswer());
    case Action::kTakeAnswer: return Outcome(TakeAnswer());
    case Action::kTakeFileBlock: return Outcome(TakeFileBlock());
    case Action::kTakeTransferInfo: return TakeTransferInfo();
    case Action::kTakeFileInfo: return TakeFileInfo(event != Event::kGotFileInfo);
    case Action::kTakeReceiveList: return TakeInTurn(PcFrameCode::kReceiveList);
    case Action::kTakeIdleNotice: return TakeInTurn(PcFrameCode::kIdleNotice);
    case Action::kTakeRequest: phase_ = Phase::kCommandAnswer; return FindCommand(received_.letter)->request_code;
    case Action::kTakeEnd: return TakeEnd();

    case Action::kSequenceError: break;
  }
  status_.SetEndStatus({.word = status::kSequenceError, .from_peer = IsPeerEvent(event)});
  return PcFrameCode::kFailed;
}

bool LinkEngine::SendLoaded(Phase next_phase, ReceiveState expected) {
  if (!channel_.SendFrame(loaded_)) return false;
  phase_ = next_phase;
  receive_state_ = expected;
  return true;
}

bool LinkEngine::OpenLink() {
  // A server has nothing to say before it has been spoken to.
  phase_ = mode_ == LinkMode::kServer ? Phase::kDataLink : Phase::kWaitEvent;
  return port_.Establish();
}

bool LinkEngine::SendEnd() {
  if (!SendLoaded(Phase::kDataLink, ReceiveState::kNothing)) return false;
  port_.LineCheck();
  return true;
}

bool LinkEngine::AnswerFileInfo() {
  if (folder_entry_) ++files_done_;
  return SendLoaded(folder_entry_ ? Phase::kWaitEvent : Phase::kFileInfoReceive, ReceiveState::kNothing);
}

void LinkEngine::WaitCommand() {
  bool file_info_due = false;
  if (phase_ == Phase::kFileDataReceive || (previous_event_ == Event::kAnswerFileInfo && folder_entry_)) {
    file_info_due = files_remain();
  } else if (phase_ == Phase::kWaitEvent) {
    file_info_due = !EndsAnExchange(previous_event_);
  }
  phase_ = file_info_due ? Phase::kFileInfoReceive : Phase::kWaitEvent;
  receive_state_ = ReceiveState::kFrame;
}

bool LinkEngine::TakeTransferAnswer() {
  const auto after_entry = [this] { return files_remain() ? Phase::kFileInfoSend : Phase::kWaitEvent; };
  switch (received_.subcode) {
    case subcode::kTransferInfo:
      if (previous_event_ != Event::kSendTransferInfo) return status_.Fail(status::kOutOfOrder);
      phase_ = Phase::kFileInfoSend;
      return true;
    case subcode::kFileInfo:
      if (previous_event_ == Event::kSendFile) return status_.Fail(status::kOutOfOrder);
      if (folder_entry_) ++files_done_;
      phase_ = folder_entry_ ? after_entry() : Phase::kFileDataSend;
      return true;
    case subcode::kFileData: phase_ = after_entry(); return true;
    default: return status_.Fail(status::kUnknownSubcode);
  }
}

bool LinkEngine::TakeAnswer() {
  if (FindCommand(received_.letter) == nullptr) return status_.Fail(status::kUnknownFrame);
  if (received_.letter != letter::kAppend) {
    phase_ = Phase::kWaitEvent;
    return true;
  }
  const bool asks_for_data = received_.subcode == subcode::kFileInfo;
  if (!asks_for_data && received_.subcode != subcode::kFileData) return status_.Fail(status::kUnknownSubcode);
  if (phase_ != (asks_for_data ? Phase::kCommandAnswer : Phase::kFileDataSend))
    return status_.Fail(status::kOutOfOrder);
  phase_ = asks_for_data ? Phase::kFileDataSend : Phase::kWaitEvent;
  return true;
}

PcFrameCode LinkEngine::TakeTransferInfo() {
  if (TakeInTurn(PcFrameCode::kTransferInfo) == PcFrameCode::kFailed) return PcFrameCode::kFailed;
  if (!CheckPcTransferInfo()) return PcFrameCode::kFailed;
  BeginTransfer(RecordIn<TransferInfo>(received_.data));
  return PcFrameCode::kTransferInfo;
}

bool LinkEngine::CheckPcTransferInfo() {
  const auto info = os::RecordFrom<TransferInfo>(received_.data);
  return (info && info->overwrite <= 1) || status_.Fail(status::kBadContent);
}

PcFrameCode LinkEngine::TakeFileInfo(bool for_append) {
  const LinkFileInfo info = LinkFileInfo::Decode(received_.data);
  const PathParts parts = SplitPath(info.path);
  if (parts.directory.empty() || parts.name.empty()) return Outcome(status_.Fail(status::kBadContent));
  if (for_append) {
    BeginTransfer({.files = 1, .total_bytes = info.size});
    phase_ = Phase::kCommandAnswer;
  }
  BeginFile(info);
  return for_append ? PcFrameCode::kAppend : PcFrameCode::kFileInfo;
}

// The peer may begin a transfer only while the terminal waits for it, and an idle notice does not answer one.
PcFrameCode LinkEngine::TakeInTurn(PcFrameCode code) {
  const bool in_turn = previous_event_ == Event::kWaitCommand ||
                       (previous_event_ == Event::kSendIdleNotice && code != PcFrameCode::kIdleNotice);
  return in_turn ? code : Outcome(status_.Fail(status::kOutOfOrder));
}

PcFrameCode LinkEngine::TakeEnd() {
  status_.SetEndStatus({.word = RecordIn<uint16_t>(received_.data), .from_peer = true});
  return PcFrameCode::kEnd;
}

}  // namespace nexor
