#include "filelink/engine/socket_link_port.h"

#include <fmt/core.h>

#include <algorithm>

namespace nexor {
namespace {

using namespace os::socket_error;

constexpr auto kRetryPause = 1s;
constexpr std::string_view kIrCommService = "IrDA:IrCOMM";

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

bool SocketLinkPort::Adopt(std::u16string_view call, os::Result<os::Socket> socket) {
  if (!socket) return FailAt(call, socket.error());
  socket_ = *std::move(socket);
  return true;
}

bool SocketLinkPort::FailAt(std::u16string_view call, os::Error error) {
  const bool no_socket = error == kNoSocket;
  context().signals.NoteSocketError({no_socket ? u"socket" : call, error});
  return context().status.Fail(no_socket ? status::kCannotOpenPort : status::kLineLost, error);
}

os::Result<size_t> SocketLinkPort::TryWrite(os::Bytes bytes) {
  if (!socket_) return kConnectionReset;
  return Noted(u"send", socket_->TrySend(bytes.first(std::min(bytes.size(), send_unit_))));
}

os::Result<size_t> SocketLinkPort::TryRead(os::MutableBytes buffer) {
  if (!socket_) return kConnectionReset;
  return Noted(u"recv", socket_->TryReceive(buffer));
}

os::Result<size_t> SocketLinkPort::Noted(std::u16string_view call, os::Result<size_t> moved) const {
  if (!moved && moved.error() != kWouldBlock) context().signals.NoteSocketError({call, moved.error()});
  return moved;
}

bool IrdaLinkPort::Connect() {
  const os::IrdaStation station;
  const auto mode = context().settings.plain_irda ? os::IrdaMode::kPlain : os::IrdaMode::kNineWire;
  return context().settings.mode == LinkMode::kClient ? AcceptPeer(station, mode) : FindPeer(station, mode);
}

bool IrdaLinkPort::AcceptPeer(const os::IrdaStation& station, os::IrdaMode mode) {
  const auto listener = station.Listen(kIrCommService, mode);
  if (!listener) return FailAt(u"bind", listener.error());
  while (MayGoOn(status::kNoPeer)) {
    auto socket = listener->TryAccept();
    if (socket.error() != kWouldBlock) return Adopt(u"accept", std::move(socket));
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
    if (!selector) return FailAt(u"getsockopt", selector.error());
    service = fmt::format("{}{}", os::kIrdaSelectorPrefix, *selector);
  }
  return Adopt(u"connect", station.Connect(device, service, mode));
}

bool TcpLinkPort::Connect() {
  while (MayGoOn(status::kNoPeer)) {
    auto socket = TryOnce();
    if (socket || socket.error() == kNoSocket) return Adopt(u"connect", std::move(socket));
    if (socket.error() == os::Error::kCancelled) continue;
    context().signals.NoteSocketError({u"connect", socket.error()});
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
