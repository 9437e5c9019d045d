#include "platform/ui/wire.h"

#include <algorithm>
#include <utility>

namespace ui::protocol {
namespace {

enum PieceMark : uint8_t { kMoreFollows, kLastPiece };

constexpr size_t kLargestPiece = posix::Channel::kLargestMessage - sizeof(PieceMark);
constexpr os::Deadline kAtOnce{os::Instant{}};

}  // namespace

os::Status FrameSender::Flush(const posix::Channel& channel) {
  while (!frames_.empty()) {
    const os::Bytes rest = os::Bytes(frames_.front()).subspan(sent_);
    const os::Bytes piece = rest.first(std::min(rest.size(), kLargestPiece));
    const PieceMark mark = piece.size() == rest.size() ? kLastPiece : kMoreFollows;
    if (const os::Status sent = channel.Send({os::BytesOf(mark), piece}, {}, kAtOnce); !sent) {
      return sent.error() == os::Error::kCancelled ? os::Error::kTimeout : sent;
    }
    sent_ += piece.size();
    if (mark == kLastPiece) {
      frames_.erase(frames_.begin());
      sent_ = 0;
    }
  }
  return os::kOk;
}

os::Result<os::Buffer> FrameReceiver::Next(const posix::Channel& channel) {
  for (;;) {
    const auto message = channel.TryReceive();
    if (!message) return message.error();
    const os::Buffer& piece = message->bytes;
    if (piece.empty() || piece.front() > kLastPiece || frame_.size() > kLargestFrame) return os::Error::kInvalidData;
    frame_.insert(frame_.end(), piece.begin() + 1, piece.end());
    if (piece.front() == kLastPiece) return std::exchange(frame_, {});
  }
}

}  // namespace ui::protocol
