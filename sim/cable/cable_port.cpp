#include "sim/cable/cable_port.h"

#include <array>

namespace sim {
namespace {

// A program that has only waited for the carrier may close the port and open it again. The other end, which may have
// begun to talk, must notice nothing of that.
constexpr auto kHangUpDelay = 5s;

}  // namespace

void CablePort::Replug() {
  const os::Lock lock(plug_section_);
  const bool was_connected = carrier();
  DropLine();
  if (open_ && !was_connected) RaiseLine().Ignore();
}

os::Status CablePort::Connect() {
  const os::Lock lock(plug_section_);
  open_ = true;
  hang_up_.Stop();
  if (carrier()) return os::kOk;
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
    return line_;
  }();
  if (!line) return os::Error::kBrokenPipe;
  size_t done = 0;
  while (done < bytes.size()) {
    const auto sent = line->TrySend(bytes.subspan(done));
    if (sent) {
      done += *sent;
    } else if (sent.error() != os::socket_error::kWouldBlock) {
      return os::Error::kBrokenPipe;
    } else if (!os::Wait(line->writable(), deadline)) {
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
  carrying_ = {};
  DiscardReceived();
}

void CablePort::CarryBytes() {
  auto met = far_end_();
  if (!met) return;
  const auto line = std::make_shared<const os::Socket>(*std::move(met));
  SetLine(line);
  std::array<uint8_t, 16 * 1024> buffer;
  while (!os::ThreadCancelled()) {
    const auto received = line->Receive(buffer);
    if (!received || !Deliver(os::Bytes(buffer).first(*received))) break;
  }
  SetLine(nullptr);
}

void CablePort::SetLine(std::shared_ptr<const os::Socket> line) {
  const os::Lock lock(line_section_);
  line_ = std::move(line);
  SetCarrier(line_ != nullptr);
}

}  // namespace sim
