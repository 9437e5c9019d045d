#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/base/text.h"
#include "platform/net/host_side.h"

namespace {

using namespace os::socket_error;
using os::SocketCall;

thread_local SocketCall failed_call = SocketCall::kSocket;
// The call and the error of the planned fault, as (call + 1) << 32 | error; 0 when none is planned.
std::atomic<uint64_t> planned_fault = 0;

constexpr int kBacklog = 5;

os::Error SocketError(int host_error) {
  switch (host_error) {
    case EAGAIN:
    case EINTR: return kWouldBlock;
    case EMFILE:
    case ENFILE: return kNoSocket;
    case EADDRINUSE: return kAddressInUse;
    case EADDRNOTAVAIL: return kBadAddress;
    case ETIMEDOUT: return kTimedOut;
    case ENOENT:
    case ECONNREFUSED: return kConnectionRefused;
    case ENETUNREACH:
    case EHOSTUNREACH: return kUnreachable;
    default: return kConnectionReset;
  }
}

os::Error WaitError(os::WaitResult result) { return result.timed_out() ? os::Error::kTimeout : os::Error::kCancelled; }

// The host's call, or the fault planned for it; a failure is told to the calling thread.
template <typename HostCall>
os::Status Step(SocketCall call, const HostCall& host_call) {
  if (const auto planned = posix::TakePlannedSocketFault(call)) return posix::SocketCallFailed(call, *planned);
  if (!host_call()) return posix::SocketCallFailed(call, SocketError(errno));
  return os::kOk;
}

os::Result<posix::Descriptor> NewSocket(int family, posix::LocalKind kind = posix::LocalKind::kStream) {
  if (const auto planned = posix::TakePlannedSocketFault(SocketCall::kSocket)) {
    return posix::SocketCallFailed(SocketCall::kSocket, *planned);
  }
  const int type = kind == posix::LocalKind::kMessages ? SOCK_SEQPACKET : SOCK_STREAM;
  posix::Descriptor descriptor(socket(family, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!descriptor) return posix::SocketCallFailed(SocketCall::kSocket, kNoSocket);
  return descriptor;
}

os::Status SwitchOn(const posix::Descriptor& descriptor, int level, int option) {
  const int on = 1;
  return Step(SocketCall::kSetOption, [&] { return setsockopt(descriptor.get(), level, option, &on, sizeof on) == 0; });
}

std::optional<sockaddr_in> InternetAddress(const posix::Endpoint& endpoint) {
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(endpoint.port)};
  const char* dotted = endpoint.host == "localhost" ? "127.0.0.1" : endpoint.host.c_str();
  if (inet_pton(AF_INET, dotted, &address.sin_addr) != 1) return std::nullopt;
  return address;
}

// A socket's path holds about a hundred bytes, so it is given by way of an open descriptor of its folder.
class LocalAddress {
 public:
  LocalAddress(const std::string& folder, std::string_view name)
      : folder_(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    os::StoreText(address_.sun_path, fmt::format("/proc/self/fd/{}/{}", folder_.get(), name));
  }

  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  const char* path() const { return address_.sun_path; }

 private:
  posix::Descriptor folder_;
  sockaddr_un address_{.sun_family = AF_UNIX};
};

os::Result<posix::Descriptor> Listen(os::Result<posix::Descriptor> listener, const void* address, socklen_t size) {
  if (!listener) return listener;
  const int host = listener->get();
  if (const os::Status bound =
          Step(SocketCall::kBind, [&] { return bind(host, static_cast<const sockaddr*>(address), size) == 0; });
      !bound) {
    return bound.error();
  }
  if (const os::Status listening = Step(SocketCall::kListen, [&] { return listen(host, kBacklog) == 0; }); !listening) {
    return listening.error();
  }
  return listener;
}

}  // namespace

namespace os {

Result<Socket> Socket::StartTcpConnect(std::string_view address, uint16_t port) {
  const auto peer = InternetAddress(posix::MappedEndpoint({std::string(address), port}));
  if (!peer) return posix::SocketCallFailed(SocketCall::kConnect, kBadAddress);
  auto descriptor = NewSocket(AF_INET);
  if (!descriptor) return descriptor.error();
  if (const Status switched = SwitchOn(*descriptor, IPPROTO_TCP, TCP_NODELAY); !switched) return switched.error();
  if (const Status begun = Step(SocketCall::kConnect,
                                [&] {
                                  return connect(descriptor->get(), reinterpret_cast<const sockaddr*>(&*peer),
                                                 sizeof *peer) == 0 ||
                                         errno == EINPROGRESS;
                                });
      !begun) {
    return begun.error();
  }
  return posix::AdoptSocket(*std::move(descriptor));
}

Status Socket::FinishConnect() const {
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(end_->descriptor.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error != 0) return posix::SocketCallFailed(SocketCall::kConnect, SocketError(error));
  return kOk;
}

Result<size_t> Socket::TrySend(Bytes bytes) const {
  if (const auto planned = posix::TakePlannedSocketFault(SocketCall::kSend)) {
    return posix::SocketCallFailed(SocketCall::kSend, *planned);
  }
  ssize_t sent = send(end_->descriptor.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (sent < 0 && errno == ENOTSOCK) sent = write(end_->descriptor.get(), bytes.data(), bytes.size());
  if (sent < 0) return posix::SocketCallFailed(SocketCall::kSend, SocketError(errno));
  return static_cast<size_t>(sent);
}

Result<size_t> Socket::TryReceive(MutableBytes buffer) const {
  if (const auto planned = posix::TakePlannedSocketFault(SocketCall::kReceive)) {
    return posix::SocketCallFailed(SocketCall::kReceive, *planned);
  }
  const ssize_t received = read(end_->descriptor.get(), buffer.data(), buffer.size());
  if (received < 0) return posix::SocketCallFailed(SocketCall::kReceive, SocketError(errno));
  if (received == 0) return posix::SocketCallFailed(SocketCall::kReceive, kConnectionReset);
  return static_cast<size_t>(received);
}

Status Socket::Send(Bytes bytes, Deadline deadline) const {
  while (!bytes.empty()) {
    const auto sent = TrySend(bytes);
    if (sent) {
      bytes = bytes.subspan(*sent);
    } else if (sent.error() != kWouldBlock) {
      return sent.status();
    } else if (const WaitResult room = Wait(writable(), deadline); !room) {
      return WaitError(room);
    }
  }
  return kOk;
}

Result<size_t> Socket::Receive(MutableBytes buffer, Deadline deadline) const {
  while (true) {
    const auto received = TryReceive(buffer);
    if (received.error() != kWouldBlock) return received;
    if (const WaitResult arrival = Wait(readable(), deadline); !arrival) return WaitError(arrival);
  }
}

SocketCall FailedSocketCall() { return failed_call; }

Waitable Socket::readable() const { return posix::Readable(end_->descriptor.get()); }
Waitable Socket::writable() const { return posix::Writable(end_->descriptor.get()); }

}  // namespace os

namespace posix {

os::Socket AdoptSocket(Descriptor descriptor) {
  return os::Socket(std::make_shared<os::SocketEnd>(os::SocketEnd{.descriptor = std::move(descriptor)}));
}

os::Result<Descriptor> ListenTcp(const Endpoint& at) {
  const auto address = InternetAddress(at);
  if (!address) return kBadAddress;
  auto listener = NewSocket(AF_INET);
  if (listener) {
    SwitchOn(*listener, SOL_SOCKET, SO_REUSEADDR).Ignore();
    SwitchOn(*listener, IPPROTO_TCP, TCP_NODELAY).Ignore();
  }
  return Listen(std::move(listener), &*address, sizeof *address);
}

os::Result<Descriptor> ListenLocal(const std::string& folder, std::string_view name, LocalKind kind) {
  const LocalAddress address(folder, name);
  unlink(address.path());
  return Listen(NewSocket(AF_UNIX, kind), address.get(), sizeof(sockaddr_un));
}

os::Result<Descriptor> ConnectLocal(const std::string& folder, std::string_view name, LocalKind kind) {
  auto descriptor = NewSocket(AF_UNIX, kind);
  if (!descriptor) return descriptor;
  if (const auto planned = TakePlannedSocketFault(SocketCall::kConnect)) {
    return SocketCallFailed(SocketCall::kConnect, *planned);
  }
  if (connect(descriptor->get(), LocalAddress(folder, name).get(), sizeof(sockaddr_un)) != 0) {
    return SocketCallFailed(SocketCall::kConnect, kConnectionRefused);
  }
  return descriptor;
}

os::Result<Descriptor> TryAccept(const Descriptor& listener) {
  if (const auto planned = TakePlannedSocketFault(SocketCall::kAccept)) {
    return SocketCallFailed(SocketCall::kAccept, *planned);
  }
  Descriptor descriptor(accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!descriptor) return SocketCallFailed(SocketCall::kAccept, SocketError(errno));
  return descriptor;
}

void PlanSocketFault(os::SocketCall call, os::Error error) {
  planned_fault = (uint64_t{static_cast<uint8_t>(call)} + 1) << 32 | os::Number(error);
}

std::optional<os::Error> TakePlannedSocketFault(os::SocketCall call) {
  uint64_t planned = planned_fault;
  if (planned >> 32 != uint64_t{static_cast<uint8_t>(call)} + 1 || !planned_fault.compare_exchange_strong(planned, 0)) {
    return std::nullopt;
  }
  return os::Error{static_cast<uint32_t>(planned)};
}

os::Error SocketCallFailed(os::SocketCall call, os::Error error) {
  failed_call = call;
  return error;
}

uint16_t LocalPort(const Descriptor& listener) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace posix
