// The PC's end of the line: frames in and out, and the log of them.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/kernel/lock.h"
#include "platform/net/socket.h"

namespace sim::pc {

// Unwinds a conversation that is over.
struct HangUp {
  std::string reason;
};

struct Frame {
  bool is_request = false;
  char letter = 0;
  char subcode = 0;
  os::Buffer data;

  bool Is(bool request, char wanted_letter, char wanted_subcode) const {
    return is_request == request && letter == wanted_letter && subcode == wanted_subcode;
  }
  os::Buffer Encode() const;
};

// One line for each of the latest frames: "<" from the terminal or ">" to it, then the bytes, of a long frame only the
// first and the last. A USB receipt is "< R".
class FrameLog {
 public:
  void Add(char direction, os::Bytes frame);
  void AddReceipt();
  // Leaves the log empty.
  std::string Take();

 private:
  void AddLine(std::string line);

  os::CriticalSection section_;
  std::deque<std::string> lines_;
};

// Every call throws HangUp when the line has dropped or the thread is cancelled.
class Line {
 public:
  Line(os::Socket socket, FrameLog& log) : socket_(std::move(socket)), log_(log) {}

  void Send(const Frame& frame) { SendBytes(frame.Encode()); }
  void SendBytes(os::Bytes bytes);

  // Also throws at a frame whose sum is wrong, after an end indication that says so.
  Frame Receive();
  // Whether a frame has begun to arrive. Without `or_else` it does not wait; with it, it waits for either.
  bool FrameComing(std::optional<os::Waitable> or_else = std::nullopt);

  // Lets the terminal be the one to drop the line.
  [[noreturn]] void AwaitDrop(std::string reason);

 private:
  bool Fetch();
  os::Bytes Peek(size_t size);

  os::Socket socket_;
  FrameLog& log_;
  os::Buffer input_ = os::Buffer(128 * 1024);
  size_t taken_ = 0;
  size_t filled_ = 0;
};

}  // namespace sim::pc
