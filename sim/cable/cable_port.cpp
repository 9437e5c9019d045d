/*
 * Ties the opening and closing of a serial port to a thread that waits for the far end and then
 * carries its bytes in. Connect starts the thread, and the carrier rises once the thread has a
 * line. Transmit sends on that same line from the caller's thread. Disconnect drops the line at
 * once or after a delay, and a new Connect within the delay takes the live line over.
 */
#include "sim/cable/cable_port.h"

namespace sim {
namespace {

// A program that has only waited for the carrier may close the port and open it again. The other end, which may have
// begun to talk, must notice nothing of that.
constexpr auto kHangUpDelay = 5s;

}  // namespace

void CablePort::Replug() {
  const os::Lock lock(plug_section_);
  // Read before DropLine, which ends the connection. An open port that was connected stays without
  // a line until it is opened again; one that was still waiting starts to wait anew.
  const bool was_connected = carrier();
  DropLine();
  if (open_ && !was_connected) RaiseLine().Ignore();
}

os::Status CablePort::Connect() {
  const os::Lock lock(plug_section_);
  open_ = true;
  hang_up_.Stop();
  if (carrier()) return os::kOk;
  // Without a carrier, an earlier thread may still be waiting for the far end, so it is ended
  // before another starts.
  DropLine();
  return RaiseLine();
}

void CablePort::Disconnect(bool used) {
  const os::Lock lock(plug_section_);
  open_ = false;
  if (used || !carrier()) {
    DropLine();
  } else {
    hang_up_.Start(kHangUpDelay);
  }
}

os::Result<size_t> CablePort::Transmit(os::Bytes bytes, os::Deadline deadline) {
  const auto line = [this] {
    const os::Lock lock(line_section_);
    // The copied pointer keeps the socket alive through the loop, even if the carrying thread
    // clears line_ meanwhile.
    return line_;
  }();
  if (!line) return os::Error::kBrokenPipe;
  const LineFormat format = LineFormat::Of(settings());
  size_t done = 0;
  while (done < bytes.size()) {
    // A message goes whole or not at all.
    const os::Bytes rest = bytes.subspan(done);
    const auto sent = line->coded ? line->socket.TrySend(Pack(format, rest)) : line->socket.TrySend(rest);
    if (sent) {
      // A coded message takes up to 4096 bytes, so 10000 bytes go as 4096, 4096 and 1808. The
      // count sent would include the head, so it serves for plain lines only.
      done += line->coded ? std::min(rest.size(), kLongestPiece) : *sent;
    } else if (sent.error() != os::socket_error::kWouldBlock) {
      return os::Error::kBrokenPipe;
    } else if (!os::Wait(line->socket.writable(), deadline)) {
      break;
    }
  }
  return done;
}

os::Status CablePort::RaiseLine() {
  auto thread = os::Thread::Start("cable", [this] { CarryBytes(); });
  if (!thread) return thread.status();
  carrying_ = *std::move(thread);
  return os::kOk;
}

void CablePort::DropLine() {
  // The thread goes first, or it could still deliver bytes after the discard.
  carrying_ = {};
  DiscardReceived();
}

void CablePort::CarryBytes() {
  auto met = far_end_();
  if (!met) return;
  const auto line = std::make_shared<const Line>(*std::move(met));
  receiver_.Forget();
  SetLine(line);
  os::Buffer buffer(std::max<size_t>(16 * 1024, LongestMessage()));
  while (!os::ThreadCancelled()) {
    const auto received = line->socket.Receive(buffer);
    if (!received) break;
    const os::Bytes bytes = os::Bytes(buffer).first(*received);
    if (!line->coded) {
      if (!Deliver(bytes)) break;
      continue;
    }
    const os::Buffer heard = receiver_.Receive(bytes, LineFormat::Of(settings()));
    if (!Deliver(heard)) break;
  }
  SetLine(nullptr);
}

void CablePort::SetLine(std::shared_ptr<const Line> line) {
  const os::Lock lock(line_section_);
  line_ = std::move(line);
  SetCarrier(line_ != nullptr);
}

}  // namespace sim
