// The protocol as a state machine: where the exchange stands and what has just happened select one action.
#pragma once

#include <optional>
#include <string>

#include "filelink/engine/frame.h"

namespace nexor {

enum class MatrixPhase : uint8_t {
  kDataLink,
  kWaitEvent,  // the rest between two exchanges
  kFileInfoSend,
  kFileInfoReceive,
  kFileDataSend,
  kFileDataReceive,
  kCommandAnswer,
};

enum class MatrixEvent : uint8_t {
  // The terminal's procedures.
  kInit,
  kOpen,
  kClose,
  kSendTransferInfo,
  kSendFileInfo,
  kSendReceiveList,
  kAnswerTransferInfo,
  kAnswerFileInfo,
  kAnswerFileData,
  kSendFile,
  kReceiveFile,
  kSendIdleNotice,
  kWaitCommand,
  kEndNormal,
  kEndStop,
  kEndProtocolError,
  kEndFileError,
  kEndOther,
  // The peer's frames.
  kGotTransferAnswer,
  kGotTransferInfo,
  kGotFileInfo,
  kGotFileData,
  kGotReceiveList,
  kGotIdleNotice,
  kGotEndNormal,
  kGotEndStop,
  kGotEndProtocolError,
  kGotEndFileError,
  // Four events for each Command follow, in the order of Turn.
  kFirstOfCommands,
};

enum class Command : uint8_t {
  kAppend,
  kDelete,
  kMove,
  kMakeFolder,
  kFileInfo,
  kDiskInfo,
  kDateTime,
  kDisplay,
  kBuzzer,
  kIdentify,
  kDataTransmit,
};

enum class Turn : uint8_t { kSendRequest, kSendAnswer, kGotRequest, kGotAnswer };

inline constexpr size_t kTurns = 4;

constexpr MatrixEvent EventOf(Command command, Turn turn) {
  return static_cast<MatrixEvent>(static_cast<size_t>(MatrixEvent::kFirstOfCommands) +
                                  static_cast<size_t>(command) * kTurns + static_cast<size_t>(turn));
}

// Nothing for an event that belongs to no command.
std::optional<Turn> TurnOf(MatrixEvent event);
bool IsPeerEvent(MatrixEvent event);

enum class Action : uint8_t {
  kSequenceError,
  kPrepareLink,
  kOpenLink,
  kCloseLink,
  kSendTransferInfo,
  kSendFileInfo,
  kSendReceiveList,
  kSendFileData,
  kSendIdleNotice,
  kSendCommand,
  kSendEnd,
  kAnswerTransferInfo,
  kAnswerFileInfo,
  kAnswerFileData,
  kAnswerAppend,
  kAnswerCommand,
  kStartFileReceive,
  kWaitCommand,
  kTakeTransferAnswer,
  kTakeTransferInfo,
  kTakeFileInfo,
  kTakeFileBlock,
  kTakeReceiveList,
  kTakeIdleNotice,
  kTakeRequest,
  kTakeAnswer,
  kTakeEnd,
};

// The cell of the action matrix.
Action ActionFor(MatrixPhase phase, MatrixEvent event);

// How a run of the matrix ended: by itself, in a failure, or with a frame of the peer that the caller must act on.
enum class PcFrameCode : int8_t {
  kFailed = -1,
  kNone = 0,
  kEnd = 1,
  kTransferInfo = 2,
  kFileInfo = 3,
  kReceiveList = 4,
  kAppend = 5,
  kDelete = 6,
  kMove = 7,
  kIdleNotice = 8,
  kMakeFolder = 9,
  kSetDateTime = 10,
  kReadFileInfo = 13,
  kSetFileInfo = 14,
  kDiskInfo = 15,
  kReadDateTime = 16,
  kDisplay = 17,
  kBuzzer = 18,
  kIdentify = 19,
  kDataTransmit = 20,
};

struct CommandLetter {
  char letter;
  Command command;
  PcFrameCode request_code;
};

// Null for a letter that is no command's.
const CommandLetter* FindCommand(char letter);

// Nothing for an unknown frame.
std::optional<MatrixEvent> DecodeFrameEvent(const LinkFrame& frame);

// The event that sends an end indication with that code.
MatrixEvent EndEventFor(uint8_t code);

// As the transfer record spells them.
std::string_view PhaseName(MatrixPhase phase);
std::string EventName(MatrixEvent event);

}  // namespace nexor
