// Frames: kind, letter, subcode, a 16-bit length, the data and a 16-bit checksum.
#pragma once

#include <functional>
#include <optional>

#include "filelink/engine/link_port.h"

namespace nexor {

enum class FrameKind : uint8_t { kAnswer = 0, kRequest = 1 };

namespace letter {
inline constexpr char kAppend = 'A';
inline constexpr char kDiskInfo = 'C';
inline constexpr char kDelete = 'D';
inline constexpr char kEnd = 'E';
inline constexpr char kBuzzer = 'G';
inline constexpr char kIdle = 'I';
inline constexpr char kReadClock = 'J';
inline constexpr char kMakeFolder = 'K';
inline constexpr char kMove = 'M';
inline constexpr char kDisplay = 'P';
inline constexpr char kReceiveList = 'R';
inline constexpr char kSend = 'S';
inline constexpr char kSetClock = 'T';
inline constexpr char kSetFileInfo = 'U';
inline constexpr char kReadFileInfo = 'V';
inline constexpr char kIdentify = 'X';
inline constexpr char kDataTransmit = 'Z';
}  // namespace letter

namespace subcode {
inline constexpr char kNone = 0;
inline constexpr char kTransferInfo = 't';
inline constexpr char kFileInfo = 'i';
inline constexpr char kFileData = 'd';
inline constexpr char kWithText = 's';
inline constexpr char kFirst = 'f';
inline constexpr char kNext = 'n';
inline constexpr char kIdentify = 'x';
// The subcode of a delete request is a set of these.
inline constexpr char kDeleteReadOnly = 1;
inline constexpr char kDeleteFolders = 2;
}  // namespace subcode

#pragma pack(push, 1)
struct FrameHeader {
  FrameKind kind = FrameKind::kAnswer;
  char letter = 0;
  char subcode = 0;
  uint16_t length = 0;

  bool is_file_data() const { return kind == FrameKind::kRequest && subcode == subcode::kFileData; }
};
#pragma pack(pop)
static_assert(sizeof(FrameHeader) == 5);

struct LinkFrame {
  static constexpr size_t kMostData = 2041;

  FrameKind kind = FrameKind::kAnswer;
  char letter = 0;
  char subcode = 0;
  os::Buffer data;
};

// A file-data frame holds a block number, file bytes and one of these.
enum class Continuation : uint8_t { kMore = 0xF0, kLast = 0xF1 };
inline constexpr size_t kFileBytesPerBlock = 3062;

// The value that makes the 16-bit sum of the bytes and itself 0.
uint16_t FrameChecksum(os::Bytes bytes);

// Writes frames to a port and reads them from it. A failure is in the port's status register.
class FrameChannel {
 public:
  using FileWriter = std::function<bool(os::Bytes)>;

  FrameChannel(LinkPort& port, StatusRegister& status) : port_(port), status_(status) {}

  bool SendFrame(const LinkFrame& frame);
  // The block's file bytes are first put into block_space().
  os::MutableBytes block_space() { return os::MutableBytes(buffer_).subspan(kFileBytesOffset, kFileBytesPerBlock); }
  bool SendFileBlock(char letter, uint8_t number, size_t file_bytes, Continuation continuation);

  // Skips what cannot begin a frame, which with `requests_only` includes the kind byte of an answer.
  std::optional<FrameKind> HuntForFrame(bool requests_only);
  // Refuses a length that is beyond the limit of its kind of frame.
  std::optional<FrameHeader> ReceiveHeader(FrameKind kind);
  std::optional<LinkFrame> ReceiveBody(const FrameHeader& header);
  // Hands the file bytes to `write`. Those of a long frame pass in chunks, before its checksum is known.
  std::optional<Continuation> ReceiveFileBlock(const FrameHeader& header, uint8_t number, const FileWriter& write);

 private:
  static constexpr size_t kBufferSize = 3072;
  static constexpr size_t kFileBytesOffset = sizeof(FrameHeader) + 1;

  bool SendBuffered(const FrameHeader& header);
  std::optional<os::Bytes> ReceiveWhole(const FrameHeader& header);
  std::optional<Continuation> ReceiveInChunks(const FrameHeader& header, uint8_t number, const FileWriter& write);
  bool ReceivePart(os::MutableBytes part);
  // `sum` is that of the bytes which the checksum covers.
  bool CheckFrameSum(uint16_t sum, uint16_t checksum);
  bool CheckBlockNumber(uint8_t received, uint8_t expected);

  LinkPort& port_;
  StatusRegister& status_;
  std::array<uint8_t, kBufferSize> buffer_{};
};

}  // namespace nexor
