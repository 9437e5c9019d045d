#include "filelink/engine/socket_link_port.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace nexor {
namespace {

using namespace os::socket_error;

constexpr auto kRetryPause = 1s;
constexpr std::string_view kIrCommService = "IrDA:IrCOMM";

// The names of the socket calls, as the system's socket interface has them, by os::SocketCall.
constexpr std::array<std::u16string_view, 9> kCallNames = {u"socket", u"setsockopt", u"getsockopt", u"bind", u"listen",
                                                           u"accept", u"connect",    u"send",       u"recv"};

// The call that has failed last on this thread, and its error.
LastSocketError FailedCall(os::Error error) {
  return {kCallNames.at(static_cast<size_t>(os::FailedSocketCall())), error};
}

}  // namespace

bool SocketLinkPort::Establish() {
  ArmTimer(TimerKind::kConnect);
  const bool connected = Connect();
  StopTimer();
  return connected;
}

void SocketLinkPort::LineCheck() {
  LinkPort::LineCheck();
  Close();
}

bool SocketLinkPort::Adopt(os::Result<os::Socket> socket) {
  if (!socket) return Fail(socket.error());
  socket_ = *std::move(socket);
  return true;
}

bool SocketLinkPort::Fail(os::Error error) {
  const bool no_socket = os::FailedSocketCall() == os::SocketCall::kSocket;
  context().signals.NoteSocketError(FailedCall(error));
  return context().status.Fail(no_socket ? status::kCannotOpenPort : status::kLineLost, error);
}

os::Result<size_t> SocketLinkPort::TryWrite(os::Bytes bytes) {
  if (!socket_) return kConnectionReset;
  return Noted(socket_->TrySend(bytes.first(std::min(bytes.size(), send_unit_))));
}

os::Result<size_t> SocketLinkPort::TryRead(os::MutableBytes buffer) {
  if (!socket_) return kConnectionReset;
  return Noted(socket_->TryReceive(buffer));
}

os::Result<size_t> SocketLinkPort::Noted(os::Result<size_t> moved) const {
  if (!moved && moved.error() != kWouldBlock) context().signals.NoteSocketError(FailedCall(moved.error()));
  return moved;
}

bool IrdaLinkPort::Connect() {
  const os::IrdaStation station;
  const auto mode = context().settings.plain_irda ? os::IrdaMode::kPlain : os::IrdaMode::kNineWire;
  return context().settings.mode == LinkMode::kClient ? AcceptPeer(station, mode) : FindPeer(station, mode);
}

bool IrdaLinkPort::AcceptPeer(const os::IrdaStation& station, os::IrdaMode mode) {
  const auto listener = station.Listen(kIrCommService, mode);
  if (!listener) return Fail(listener.error());
  while (MayGoOn(status::kNoPeer)) {
    auto socket = listener->TryAccept();
    if (socket.error() != kWouldBlock) return Adopt(std::move(socket));
    Await(*listener);
  }
  return false;
}

bool IrdaLinkPort::FindPeer(const os::IrdaStation& station, os::IrdaMode mode) {
  while (MayGoOn(status::kNoPeer)) {
    if (const auto devices = station.Discover(); !devices.empty()) return ConnectTo(station, devices.front(), mode);
    Await({}, kRetryPause);
  }
  return false;
}

bool IrdaLinkPort::ConnectTo(const os::IrdaStation& station, uint32_t device, os::IrdaMode mode) {
  std::string service(kIrCommService);
  if (context().build.queries_irda_selector) {
    const auto selector = station.Query(device, kIrCommService, os::kIrdaSelectorAttribute);
    if (!selector) return Fail(selector.error());
    service = fmt::format("{}{}", os::kIrdaSelectorPrefix, *selector);
  }
  return Adopt(station.Connect(device, service, mode));
}

bool TcpLinkPort::Connect() {
  while (MayGoOn(status::kNoPeer)) {
    auto socket = TryOnce();
    if (socket.error() == os::Error::kCancelled) continue;
    // Only the connection itself is tried again.
    if (socket || os::FailedSocketCall() != os::SocketCall::kConnect) return Adopt(std::move(socket));
    context().signals.NoteSocketError(FailedCall(socket.error()));
    Await({}, kRetryPause);
  }
  return false;
}

// kCancelled: a signal has come first.
os::Result<os::Socket> TcpLinkPort::TryOnce() {
  auto socket = os::Socket::StartTcpConnect(context().settings.address, context().settings.tcp_port);
  if (!socket) return socket;
  if (!Await(socket->writable())) return os::Error::kCancelled;
  if (const os::Status connected = socket->FinishConnect(); !connected) return connected.error();
  return socket;
}

}  // namespace nexor
