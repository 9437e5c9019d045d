// The one description of a failure that the engine keeps, and the result code that it leads to.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/base/result.h"

namespace nexor {

// Status words: the class in the high byte, the detail in the low.
namespace status {
inline constexpr uint16_t kUnknownFrame = 0x0100;
inline constexpr uint16_t kUnknownSubcode = 0x0101;
inline constexpr uint16_t kCannotMerge = 0x0102;  // an append or a move
inline constexpr uint16_t kBadChecksum = 0x0103;
inline constexpr uint16_t kOutOfOrder = 0x0104;
inline constexpr uint16_t kBlockOutOfOrder = 0x0105;
inline constexpr uint16_t kCannotChangeFile = 0x0106;
inline constexpr uint16_t kBadContent = 0x0107;
inline constexpr uint16_t kTimedOut = 0x0108;
inline constexpr uint16_t kTooLong = 0x0110;
inline constexpr uint16_t kCannotRemoveFolder = 0x0114;
inline constexpr uint16_t kBadDateAndTime = 0x0116;
inline constexpr uint16_t kBadDate = 0x0117;
inline constexpr uint16_t kBadTime = 0x0118;
inline constexpr uint16_t kFileNotFound = 0x0202;
inline constexpr uint16_t kPathNotFound = 0x0203;
inline constexpr uint16_t kSystemFolder = 0x0210;
inline constexpr uint16_t kReadOnly = 0x0400;
inline constexpr uint16_t kSequenceError = 0x0F00;
inline constexpr uint16_t kNoJobToStart = 0x0F01;
inline constexpr uint16_t kBadParameter = 0x0F81;
inline constexpr uint16_t kNotFileData = 0x0F83;
inline constexpr uint16_t kNoPeer = 0x1004;
inline constexpr uint16_t kCannotOpenPort = 0x1009;
inline constexpr uint16_t kLineLost = 0x100A;
inline constexpr uint16_t kClientCannotOpenPort = 0xA010;
inline constexpr uint16_t kStopped = 0xF800;
}  // namespace status

// The class of a status is also the code of the end indication that reports it.
namespace end_code {
inline constexpr uint8_t kNormal = 0x00;
inline constexpr uint8_t kProtocol = 0x01;
inline constexpr uint8_t kFile = 0x02;
inline constexpr uint8_t kOtherFile = 0x03;
inline constexpr uint8_t kDisk = 0x04;
inline constexpr uint8_t kSequence = 0x0F;
inline constexpr uint8_t kFirstOfPeer = 0xDC;  // from here on the applications define them
inline constexpr uint8_t kFirstNormalOfPeer = 0xF6;
inline constexpr uint8_t kStop = 0xF8;

constexpr bool IsOrderly(uint8_t code) { return code == kNormal || (code >= kFirstOfPeer && code < kStop); }
constexpr bool IsNormal(uint8_t code) { return code == kNormal || (code >= kFirstNormalOfPeer && code < kStop); }
constexpr bool IsFileError(uint8_t code) { return code >= kFile && code <= kDisk; }
}  // namespace end_code

enum class FileError : uint8_t { kNone, kWrite, kRead, kTimeStamp };

// Which part of a request was running.
enum class FailureStage : uint8_t {
  kNone = 0,
  kTransferInfo = 1,
  kFileInfo = 2,
  kEndIndication = 2,
  kReceiveList = 3,
  kAppend = 4,
  kFileData = 5,
  kDelete = 6,
  kMove = 7,
  kMakeFolder = 8,
  kSetDateTime = 9,
  kReadDateTime = 10,
  kDisplay = 11,
  kBuzzer = 12,
  kReadFileInfo = 13,
  kSetFileInfo = 14,
  kDiskInfo = 15,
  kDataTransmit = 19,
};

struct EndStatus {
  uint16_t word = 0;                          // 0: no failure
  bool from_peer = false;                     // the peer reported it, or sent something out of turn
  os::Error system_error = os::Error::kNone;  // of the link
  FileError file_error = FileError::kNone;
  FailureStage stage = FailureStage::kNone;

  uint8_t status_class() const { return static_cast<uint8_t>(word >> 8); }
  uint8_t detail() const { return static_cast<uint8_t>(word); }
};

// The exit code of a session that ended with this status.
uint32_t EndStatusResult(const EndStatus& status);

// Every layer that fails notes why here and returns false; the step that ends the request takes the status. The last
// failure wins.
class StatusRegister {
 public:
  void SetEndStatus(const EndStatus& status);
  EndStatus TakeEndStatus();

  // Each gives false, for `return status.Fail(...)`.
  bool Fail(uint16_t word, os::Error system_error = os::Error::kNone);
  bool FailOnFile(FileError kind, os::Error error);

  // The stage that later failures belong to.
  void EnterStage(FailureStage stage) { stage_ = stage; }

 private:
  EndStatus status_;
  FailureStage stage_ = FailureStage::kNone;
};

}  // namespace nexor
