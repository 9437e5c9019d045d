#include "filelink/engine/matrix.h"

#include <fmt/core.h>

#include <algorithm>

#include "filelink/engine/records.h"

namespace nexor {
namespace {

using Event = MatrixEvent;
using Phase = MatrixPhase;

constexpr size_t kPhases = static_cast<size_t>(Phase::kCommandAnswer) + 1;
constexpr size_t kEvents = static_cast<size_t>(EventOf(Command::kDataTransmit, Turn::kGotAnswer)) + 1;

constexpr Event Append(Turn turn) { return EventOf(Command::kAppend, turn); }

// The events of a row: one, a range, or one turn of several commands.
struct Events {
  constexpr Events(Event only) : Events(only, only) {}
  constexpr Events(Event from, Event to, size_t every = 1)
      : first(static_cast<size_t>(from)), last(static_cast<size_t>(to)), step(every) {}

  size_t first;
  size_t last;
  size_t step;
};

constexpr Events EveryCommandButAppend(Turn turn) {
  return {EventOf(Command::kDelete, turn), EventOf(Command::kDataTransmit, turn), kTurns};
}

struct Row {
  Phase phase;
  Events events;
  Action action;
};

constexpr Row kRows[] = {
    {Phase::kDataLink, Event::kInit, Action::kPrepareLink},
    {Phase::kDataLink, Event::kOpen, Action::kOpenLink},
    {Phase::kDataLink, Event::kWaitCommand, Action::kWaitCommand},

    {Phase::kWaitEvent, Event::kSendTransferInfo, Action::kSendTransferInfo},
    {Phase::kWaitEvent, Event::kSendReceiveList, Action::kSendReceiveList},
    {Phase::kWaitEvent, Event::kAnswerTransferInfo, Action::kAnswerTransferInfo},
    {Phase::kWaitEvent, Event::kSendIdleNotice, Action::kSendIdleNotice},
    {Phase::kWaitEvent, Event::kWaitCommand, Action::kWaitCommand},
    {Phase::kWaitEvent, Event::kEndNormal, Action::kSendEnd},
    {Phase::kWaitEvent, Event::kGotTransferAnswer, Action::kTakeTransferAnswer},
    {Phase::kWaitEvent, Event::kGotTransferInfo, Action::kTakeTransferInfo},
    {Phase::kWaitEvent, Event::kGotReceiveList, Action::kTakeReceiveList},
    {Phase::kWaitEvent, Event::kGotIdleNotice, Action::kTakeIdleNotice},
    {Phase::kWaitEvent, Event::kGotEndNormal, Action::kTakeEnd},
    {Phase::kWaitEvent, Append(Turn::kSendRequest), Action::kSendCommand},
    {Phase::kWaitEvent, Append(Turn::kGotRequest), Action::kTakeFileInfo},
    {Phase::kWaitEvent, EveryCommandButAppend(Turn::kSendRequest), Action::kSendCommand},
    {Phase::kWaitEvent, EveryCommandButAppend(Turn::kGotRequest), Action::kTakeRequest},

    {Phase::kFileInfoSend, Event::kSendFileInfo, Action::kSendFileInfo},
    {Phase::kFileInfoSend, Event::kGotTransferAnswer, Action::kTakeTransferAnswer},

    {Phase::kFileInfoReceive, Event::kAnswerFileInfo, Action::kAnswerFileInfo},
    {Phase::kFileInfoReceive, Event::kReceiveFile, Action::kStartFileReceive},
    {Phase::kFileInfoReceive, Event::kGotFileInfo, Action::kTakeFileInfo},

    {Phase::kFileDataSend, Event::kSendFile, Action::kSendFileData},
    {Phase::kFileDataSend, Event::kWaitCommand, Action::kWaitCommand},
    {Phase::kFileDataSend, Event::kGotTransferAnswer, Action::kTakeTransferAnswer},
    {Phase::kFileDataSend, Append(Turn::kGotAnswer), Action::kTakeAnswer},

    {Phase::kFileDataReceive, Event::kAnswerFileData, Action::kAnswerFileData},
    {Phase::kFileDataReceive, Event::kWaitCommand, Action::kWaitCommand},
    {Phase::kFileDataReceive, Event::kGotFileData, Action::kTakeFileBlock},
    {Phase::kFileDataReceive, Append(Turn::kSendAnswer), Action::kAnswerAppend},

    {Phase::kCommandAnswer, Append(Turn::kSendAnswer), Action::kAnswerAppend},
    {Phase::kCommandAnswer, Append(Turn::kGotAnswer), Action::kTakeAnswer},
    {Phase::kCommandAnswer, EveryCommandButAppend(Turn::kSendAnswer), Action::kAnswerCommand},
    {Phase::kCommandAnswer, EveryCommandButAppend(Turn::kGotAnswer), Action::kTakeAnswer},
};

// These hold in their phase and in every later one: the link may always be closed, and ended in an error once it is up.
constexpr Row kRowsFromPhaseOn[] = {
    {Phase::kDataLink, Event::kClose, Action::kCloseLink},
    {Phase::kWaitEvent, {Event::kEndStop, Event::kEndOther}, Action::kSendEnd},
    {Phase::kWaitEvent, {Event::kGotEndStop, Event::kGotEndFileError}, Action::kTakeEnd},
};

using ActionMatrix = std::array<std::array<Action, kEvents>, kPhases>;

// A cell that no row names is a sequence error.
constexpr ActionMatrix kActionMatrix = [] {
  ActionMatrix matrix{};
  const auto fill = [&](size_t phase, const Row& row) {
    for (size_t event = row.events.first; event <= row.events.last; event += row.events.step) {
      matrix[phase][event] = row.action;
    }
  };
  for (const Row& row : kRows) fill(static_cast<size_t>(row.phase), row);
  for (const Row& row : kRowsFromPhaseOn) {
    for (auto phase = static_cast<size_t>(row.phase); phase < kPhases; ++phase) fill(phase, row);
  }
  return matrix;
}();

constexpr CommandLetter kCommandLetters[] = {
    {letter::kAppend, Command::kAppend, PcFrameCode::kAppend},
    {letter::kDelete, Command::kDelete, PcFrameCode::kDelete},
    {letter::kMove, Command::kMove, PcFrameCode::kMove},
    {letter::kMakeFolder, Command::kMakeFolder, PcFrameCode::kMakeFolder},
    {letter::kReadFileInfo, Command::kFileInfo, PcFrameCode::kReadFileInfo},
    {letter::kSetFileInfo, Command::kFileInfo, PcFrameCode::kSetFileInfo},
    {letter::kDiskInfo, Command::kDiskInfo, PcFrameCode::kDiskInfo},
    {letter::kReadClock, Command::kDateTime, PcFrameCode::kReadDateTime},
    {letter::kSetClock, Command::kDateTime, PcFrameCode::kSetDateTime},
    {letter::kDisplay, Command::kDisplay, PcFrameCode::kDisplay},
    {letter::kBuzzer, Command::kBuzzer, PcFrameCode::kBuzzer},
    {letter::kIdentify, Command::kIdentify, PcFrameCode::kIdentify},
    {letter::kDataTransmit, Command::kDataTransmit, PcFrameCode::kDataTransmit},
};

// Tools on the PC read the transfer record, so the spelling of these names stays as it is.
constexpr std::string_view kPhaseNames[] = {
    "Data Link Phase",      "Wait Event Phase",        "File Information Send Phase", "File Information Receive Phase",
    "File Data Send Phase", "File Data Receive Phase", "Command Answer Phase",
};

constexpr std::string_view kEventNames[] = {
    "HT Execute INIT Proc",
    "HT Execute OPEN Proc",
    "HT Execute CLOSE Proc",
    "HT Execute Trans.Information Frame Send Proc",
    "HT Execute File Information Frame Send Proc",
    "HT Execute File Recive List Frame Send Proc",
    "HT Execute Trans.Information Answer Frame Send Proc",
    "HT Execute File Information Answer Frame Send Proc",
    "HT Execute File Data Answer Frame Send Proc",
    "HT Execute File Sending Proc",
    "HT Execute File Receive Proc",
    "HT Execute Idle Notice Frame Send Proc",
    "HT Execute Wait Command Proc",
    "HT Execute End Indication (Normal End) Proc",
    "HT Execute End Indication (STOP KEY) Proc",
    "HT Execute End Indication (Protocol Err) Proc",
    "",
    "",
    "PC Execute Transffer Answer Frame Receive",
    "PC Execute Trans.Information Frame Receive",
    "PC Execute File Information Frame Receive",
    "PC Execute File Data Frame Receive",
    "PC Execute File Receive List Frame Receive",
    "PC Execute Idle Notice Frame Receive",
    "PC Execute End Indication (Normal) Frame Receive",
    "PC Execute End Indication (Key STOP) Frame Receive",
    "PC Execute End Indication (Protocol Err) Frame Receive",
    "PC Execute End Indication (File Err) Frame Receive",
};
static_assert(std::size(kEventNames) == static_cast<size_t>(Event::kFirstOfCommands));

constexpr std::string_view kCommandNames[] = {
    "File Append",        "File Delete",  "File Move", "Make Dircetory", "File Information", "Disk Information",
    "System Information", "Display Data", "Buzzer",    "ID Get",         "Data Transmit",
};

constexpr std::string_view kTurnNames[] = {"Request Frame Send", "Answer Frame Send", "Request Frame Receive",
                                           "Answer Frame Receive"};

size_t CommandOffset(Event event) { return static_cast<size_t>(event) - static_cast<size_t>(Event::kFirstOfCommands); }

Event TransferEvent(const LinkFrame& frame) {
  if (frame.kind == FrameKind::kAnswer) return Event::kGotTransferAnswer;
  if (frame.subcode == subcode::kTransferInfo) return Event::kGotTransferInfo;
  return frame.subcode == subcode::kFileInfo ? Event::kGotFileInfo : Event::kGotFileData;
}

Event ReceivedEndEvent(const LinkFrame& frame) {
  const uint8_t code = EndStatus{RecordIn<uint16_t>(frame.data)}.status_class();
  if (end_code::IsOrderly(code)) return Event::kGotEndNormal;
  if (code == end_code::kStop) return Event::kGotEndStop;
  return end_code::IsFileError(code) ? Event::kGotEndFileError : Event::kGotEndProtocolError;
}

}  // namespace

std::optional<Turn> TurnOf(Event event) {
  if (event < Event::kFirstOfCommands) return std::nullopt;
  return static_cast<Turn>(CommandOffset(event) % kTurns);
}

bool IsPeerEvent(Event event) {
  const auto turn = TurnOf(event);
  return turn ? turn >= Turn::kGotRequest : event >= Event::kGotTransferAnswer;
}

Action ActionFor(Phase phase, Event event) {
  return kActionMatrix[static_cast<size_t>(phase)][static_cast<size_t>(event)];
}

const CommandLetter* FindCommand(char letter) {
  const auto* row = std::ranges::find(kCommandLetters, letter, &CommandLetter::letter);
  return row == std::end(kCommandLetters) ? nullptr : row;
}

std::optional<Event> DecodeFrameEvent(const LinkFrame& frame) {
  const bool is_request = frame.kind == FrameKind::kRequest;
  if (frame.letter == letter::kSend) return TransferEvent(frame);
  if (const auto* row = FindCommand(frame.letter)) {
    return EventOf(row->command, is_request ? Turn::kGotRequest : Turn::kGotAnswer);
  }
  if (!is_request) return std::nullopt;
  switch (frame.letter) {
    case letter::kReceiveList: return Event::kGotReceiveList;
    case letter::kIdle: return Event::kGotIdleNotice;
    case letter::kEnd: return ReceivedEndEvent(frame);
    default: return std::nullopt;
  }
}

Event EndEventFor(uint8_t code) {
  if (end_code::IsOrderly(code)) return Event::kEndNormal;
  if (code == end_code::kStop) return Event::kEndStop;
  if (code == end_code::kProtocol) return Event::kEndProtocolError;
  return end_code::IsFileError(code) ? Event::kEndFileError : Event::kEndOther;
}

std::string_view PhaseName(Phase phase) { return kPhaseNames[static_cast<size_t>(phase)]; }

std::string EventName(Event event) {
  const auto turn = TurnOf(event);
  if (!turn) return std::string(kEventNames[static_cast<size_t>(event)]);
  return fmt::format("{} {} {}", IsPeerEvent(event) ? "PC Execute" : "AP Execute",
                     kCommandNames[CommandOffset(event) / kTurns], kTurnNames[static_cast<size_t>(*turn)]);
}

}  // namespace nexor
