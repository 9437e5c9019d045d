// The PC's end of the line: frames in and out, and the log of them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/kernel/lock.h"
#include "platform/net/socket.h"
#include "sim/cable/line_code.h"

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
  // How the PC's serial port speaks over the cable, whose history hears of garbled bytes.
  struct Coding {
    Coding(const board::Model& cable_model, std::function<LineFormat()> format_of_port)
        : cable(cable_model), format(std::move(format_of_port)) {}

    const board::Model& cable;
    std::function<LineFormat()> format;
  };

  Line(os::Socket socket, FrameLog& log, std::optional<Coding> coding)
      : socket_(std::move(socket)), log_(log), coding_(std::move(coding)) {
    if (coding_) receiver_.emplace(coding_->cable);
  }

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
  // What a message from the cable has brought, as far as there is room for it.
  bool FetchHeard();
  os::Bytes Peek(size_t size);

  os::Socket socket_;
  FrameLog& log_;
  const std::optional<Coding> coding_;
  std::optional<LineReceiver> receiver_;
  std::deque<uint8_t> heard_;
  os::Buffer message_ = os::Buffer(LongestMessage());
  os::Buffer input_ = os::Buffer(128 * 1024);
  size_t taken_ = 0;
  size_t filled_ = 0;
};

}  // namespace sim::pc
