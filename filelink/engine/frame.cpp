#include "filelink/engine/frame.h"

#include <algorithm>

#include "filelink/engine/records.h"

namespace nexor {
namespace {

constexpr size_t kChecksumSize = 2;
constexpr size_t kBlockOverhead = 2;  // the block number and the continuation byte
constexpr size_t kLongestFileData = 65000;

uint16_t Sum(os::Bytes bytes) {
  // Stretches of a fixed length let the compiler add many bytes at a time.
  constexpr size_t kStretch = 64;
  uint16_t sum = 0;
  for (; bytes.size() >= kStretch; bytes = bytes.subspan(kStretch)) {
    for (size_t i = 0; i < kStretch; ++i) sum += bytes[i];
  }
  for (const uint8_t byte : bytes) sum += byte;
  return sum;
}

// Only 0xF0 promises a further block.
Continuation ContinuationOf(uint8_t byte) {
  return Continuation{byte} == Continuation::kMore ? Continuation::kMore : Continuation::kLast;
}

}  // namespace

uint16_t FrameChecksum(os::Bytes bytes) { return static_cast<uint16_t>(-Sum(bytes)); }

bool FrameChannel::SendFrame(const LinkFrame& frame) {
  if (frame.data.size() > LinkFrame::kMostData) return status_.Fail(status::kBadParameter);
  os::CopyBytes(os::MutableBytes(buffer_).subspan(sizeof(FrameHeader)), frame.data);
  return SendBuffered({frame.kind, frame.letter, frame.subcode, static_cast<uint16_t>(frame.data.size())});
}

bool FrameChannel::SendFileBlock(char letter, uint8_t number, size_t file_bytes, Continuation continuation) {
  buffer_[sizeof(FrameHeader)] = number;
  buffer_[kFileBytesOffset + file_bytes] = static_cast<uint8_t>(continuation);
  return SendBuffered(
      {FrameKind::kRequest, letter, subcode::kFileData, static_cast<uint16_t>(file_bytes + kBlockOverhead)});
}

bool FrameChannel::SendBuffered(const FrameHeader& header) {
  const os::MutableBytes frame = os::MutableBytes(buffer_).first(sizeof header + header.length + kChecksumSize);
  os::CopyBytes(frame, os::BytesOf(header));
  os::CopyBytes(frame.last(kChecksumSize), os::BytesOf(FrameChecksum(frame.first(frame.size() - kChecksumSize))));
  return port_.Send(frame);
}

std::optional<FrameKind> FrameChannel::HuntForFrame(bool requests_only) {
  FrameKind kind{};
  while (port_.Receive(os::MutableBytesOf(kind))) {
    if (kind == FrameKind::kRequest || (kind == FrameKind::kAnswer && !requests_only)) return kind;
  }
  return std::nullopt;
}

std::optional<FrameHeader> FrameChannel::ReceiveHeader(FrameKind kind) {
  FrameHeader header{.kind = kind};
  if (!port_.Receive(os::MutableBytesOf(header).subspan(sizeof kind))) return std::nullopt;
  if (header.length > (header.is_file_data() ? kLongestFileData : LinkFrame::kMostData)) {
    status_.Fail(status::kTooLong);
    return std::nullopt;
  }
  return header;
}

std::optional<LinkFrame> FrameChannel::ReceiveBody(const FrameHeader& header) {
  if (header.is_file_data()) {
    status_.Fail(status::kOutOfOrder);
    return std::nullopt;
  }
  const auto data = ReceiveWhole(header);
  if (!data) return std::nullopt;
  return LinkFrame{header.kind, header.letter, header.subcode, {data->begin(), data->end()}};
}

std::optional<Continuation> FrameChannel::ReceiveFileBlock(const FrameHeader& header, uint8_t number,
                                                           const FileWriter& write) {
  if (header.length < kBlockOverhead) {
    status_.Fail(status::kBadContent);
    return std::nullopt;
  }
  if (sizeof header + header.length + kChecksumSize > kBufferSize) return ReceiveInChunks(header, number, write);
  const auto data = ReceiveWhole(header);
  if (!data || !CheckBlockNumber(data->front(), number) || !write(data->subspan(1, data->size() - kBlockOverhead))) {
    return std::nullopt;
  }
  return ContinuationOf(data->back());
}

std::optional<os::Bytes> FrameChannel::ReceiveWhole(const FrameHeader& header) {
  const os::MutableBytes body = os::MutableBytes(buffer_).first(header.length + kChecksumSize);
  if (!ReceivePart(body)) return std::nullopt;
  const os::Bytes data = body.first(header.length);
  const auto checksum = RecordIn<uint16_t>(body.last(kChecksumSize));
  if (!CheckFrameSum(Sum(os::BytesOf(header)) + Sum(data), checksum)) return std::nullopt;
  port_.SendReceipt();
  return data;
}

std::optional<Continuation> FrameChannel::ReceiveInChunks(const FrameHeader& header, uint8_t number,
                                                          const FileWriter& write) {
  uint16_t sum = Sum(os::BytesOf(header));
  size_t left = header.length - sizeof(Continuation);
  // A USB peer paces itself by the receipts, so the chunks have fixed sizes: the first makes room for the header.
  for (bool first = true; left > 0; first = false) {
    const auto chunk = os::MutableBytes(buffer_).first(std::min(left, kBufferSize - (first ? sizeof header : 0)));
    if (!ReceivePart(chunk) || (first && !CheckBlockNumber(chunk.front(), number)) ||
        !write(chunk.subspan(first ? 1 : 0))) {
      return std::nullopt;
    }
    sum += Sum(chunk);
    left -= chunk.size();
    port_.SendReceipt();
  }

  std::array<uint8_t, sizeof(Continuation) + kChecksumSize> trailer{};
  if (!ReceivePart(trailer)) return std::nullopt;
  os::ByteReader reader(trailer);
  const uint8_t continuation = reader.U8();
  if (!CheckFrameSum(sum + continuation, reader.U16())) return std::nullopt;
  return ContinuationOf(continuation);
}

bool FrameChannel::ReceivePart(os::MutableBytes part) {
  port_.ArmTimer(LinkPort::TimerKind::kFrameBody);
  return port_.Receive(part);
}

bool FrameChannel::CheckFrameSum(uint16_t sum, uint16_t checksum) {
  return static_cast<uint16_t>(sum + checksum) == 0 || status_.Fail(status::kBadChecksum);
}

bool FrameChannel::CheckBlockNumber(uint8_t received, uint8_t expected) {
  return received == expected || status_.Fail(status::kBlockOutOfOrder);
}

}  // namespace nexor
