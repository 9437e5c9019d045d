/*
 * Turns frames into bytes and back over a socket, checks their sums and logs both directions.
 * Unread bytes lie in input_ between taken_ and filled_; Receive finds the start of a frame
 * through FrameComing and waits for the rest through Peek, and both get more through Fetch. With a
 * coding, what arrives is decoded first and waits in heard_ until input_ has room, and what is
 * sent is packed in pieces. A lost line or a cancelled thread leaves these calls as a HangUp.
 */
#include "sim/pc/line.h"

#include <fmt/core.h>

#include <numeric>

#include "platform/base/text.h"
#include "platform/kernel/thread.h"

namespace sim::pc {
namespace {

// The request flag, the letter, the subcode and two bytes of length.
constexpr size_t kHead = 5;
constexpr size_t kTail = 2;

constexpr size_t kLoggedLines = 2000;
constexpr size_t kLongestLoggedWhole = 160;

uint16_t Total(os::Bytes bytes) {
  // Eight bytes at a time, in four 16-bit lanes that cannot run over within a stretch.
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;
  // That is 16 words, each adding at most 2 * 255 to a lane: 8160 in all, well within 16 bits.
  constexpr size_t kStretch = 128;
  uint64_t total = 0;
  for (; bytes.size() >= kStretch; bytes = bytes.subspan(kStretch)) {
    uint64_t lanes = 0;
    for (size_t at = 0; at < kStretch; at += sizeof lanes) {
      const auto word = *os::RecordFrom<uint64_t>(bytes.subspan(at));
      lanes += (word & kLanes) + (word >> 8 & kLanes);
    }
    // The shifts bring each lane down to the lowest 16 bits. What lies above them is meaningless,
    // and the cast at the end drops it.
    total += lanes + (lanes >> 16) + (lanes >> 32) + (lanes >> 48);
  }
  return static_cast<uint16_t>(std::accumulate(bytes.begin(), bytes.end(), total));
}

}  // namespace

os::Buffer Frame::Encode() const {
  os::ByteWriter writer;
  writer.U8(is_request).Write(letter).Write(subcode).U16(static_cast<uint16_t>(data.size())).Append(data);
  // The sum makes the total come to 0 modulo 65536: bytes that add up to 0x0123 get 0xFEDD.
  return writer.U16(static_cast<uint16_t>(0x10000 - Total(writer.bytes()))).Take();
}

void FrameLog::Add(char direction, os::Bytes frame) {
  if (frame.size() <= kLongestLoggedWhole) return AddLine(fmt::format("{} {}", direction, os::ToHex(frame, " ")));
  // One byte more than the head and the tail, so that the number and the marker of a file block
  // show in the log.
  AddLine(fmt::format("{} {} .. {}", direction, os::ToHex(frame.first(kHead + 1), " "),
                      os::ToHex(frame.last(kTail + 1), " ")));
}

void FrameLog::AddReceipt() { AddLine("< R"); }

std::string FrameLog::Take() {
  const os::Lock lock(section_);
  std::string text;
  for (const std::string& line : std::exchange(lines_, {})) text.append(text.empty() ? "" : "\n").append(line);
  return text;
}

void FrameLog::AddLine(std::string line) {
  const os::Lock lock(section_);
  if (lines_.size() == kLoggedLines) lines_.pop_front();
  lines_.push_back(std::move(line));
}

void Line::SendBytes(os::Bytes bytes) {
  log_.Add('>', bytes);
  if (os::ThreadCancelled()) throw HangUp{"line lost"};
  if (!coding_) {
    if (!socket_.Send(bytes)) throw HangUp{"line lost"};
    return;
  }
  // Read once, so that a frame goes out in one format even if the setting changes meanwhile.
  const LineFormat format = coding_->format();
  for (size_t at = 0; at < bytes.size(); at += kLongestPiece) {
    if (!socket_.Send(Pack(format, bytes.subspan(at)))) throw HangUp{"line lost"};
  }
}

Frame Line::Receive() {
  FrameComing(os::Waitable{});
  const size_t length = os::ByteReader(Peek(kHead).last(2)).U16();
  // A view into input_, which the next Fetch overwrites; the data is copied into the Frame before
  // that. The longest frame, 5 + 65535 + 2 bytes, fits in the buffer.
  const os::Bytes bytes = Peek(kHead + length + kTail);
  taken_ += bytes.size();
  log_.Add('<', bytes);
  if (static_cast<uint16_t>(Total(bytes.first(kHead + length)) + os::ByteReader(bytes.last(kTail)).U16()) != 0) {
    Send({true, 'E', 0, {0x03, 0x01}});
    AwaitDrop("bad sum from the terminal");
  }
  return {bytes[0] == 1,
          static_cast<char>(bytes[1]),
          static_cast<char>(bytes[2]),
          {bytes.begin() + kHead, bytes.end() - kTail}};
}

bool Line::FrameComing(std::optional<os::Waitable> or_else) {
  while (true) {
    for (; taken_ < filled_; ++taken_) {
      // A frame begins with its request flag, 0 or 1. Other bytes between frames are skipped, and
      // only an 'R' is logged.
      if (input_[taken_] <= 1) return true;
      if (input_[taken_] == 'R') log_.AddReceipt();
    }
    if (Fetch()) continue;
    if (!or_else || os::WaitAny({socket_.readable(), *or_else}).Is(1)) return false;
  }
}

// Goes on receiving, and so logging, until the line drops. The reason given here replaces that of
// the inner HangUp, so the first cause is the one reported.
void Line::AwaitDrop(std::string reason) {
  try {
    while (true) {
      Receive();
    }
  } catch (const HangUp&) {
    throw HangUp{std::move(reason)};
  }
}

bool Line::Fetch() {
  // Moves the unread bytes to the front to make room, which ends the life of any view that Peek
  // has given.
  filled_ = os::CopyBytes(input_, os::Bytes(input_).first(filled_).subspan(taken_));
  taken_ = 0;
  if (coding_) return FetchHeard();
  const auto count = socket_.TryReceive(os::MutableBytes(input_).subspan(filled_));
  if (os::ThreadCancelled() || (!count && count.error() != os::socket_error::kWouldBlock)) throw HangUp{"line lost"};
  filled_ += count.value_or(0);
  return count.ok();
}

bool Line::FetchHeard() {
  // Another message is taken only when the last one has been used up, so heard_ never holds more
  // than one.
  if (heard_.empty()) {
    const auto count = socket_.TryReceive(message_);
    if (os::ThreadCancelled() || (!count && count.error() != os::socket_error::kWouldBlock)) throw HangUp{"line lost"};
    if (!count) return false;
    const os::Buffer heard = receiver_->Receive(os::Bytes(message_).first(*count), coding_->format());
    heard_.insert(heard_.end(), heard.begin(), heard.end());
  }
  const auto moved = static_cast<ptrdiff_t>(std::min(heard_.size(), input_.size() - filled_));
  std::copy(heard_.begin(), heard_.begin() + moved, input_.begin() + static_cast<ptrdiff_t>(filled_));
  heard_.erase(heard_.begin(), heard_.begin() + moved);
  filled_ += static_cast<size_t>(moved);
  return true;
}

os::Bytes Line::Peek(size_t size) {
  while (filled_ - taken_ < size) {
    if (!Fetch()) os::Wait(socket_.readable());
  }
  return os::Bytes(input_).subspan(taken_, size);
}

}  // namespace sim::pc
