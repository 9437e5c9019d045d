#include "platform/net/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/text.h"
#include "platform/net/host_side.h"

namespace {

using namespace os::socket_error;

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

posix::Descriptor NewSocket(int family) {
  return posix::Descriptor(socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

void SwitchOn(const posix::Descriptor& descriptor, int level, int option) {
  const int on = 1;
  setsockopt(descriptor.get(), level, option, &on, sizeof on);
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

os::Result<posix::Descriptor> Listen(posix::Descriptor listener, const void* address, socklen_t size) {
  if (!listener) return kNoSocket;
  if (bind(listener.get(), static_cast<const sockaddr*>(address), size) != 0 || listen(listener.get(), kBacklog) != 0) {
    return SocketError(errno);
  }
  return listener;
}

}  // namespace

namespace os {

Result<Socket> Socket::StartTcpConnect(std::string_view address, uint16_t port) {
  const auto peer = InternetAddress(posix::MappedEndpoint({std::string(address), port}));
  if (!peer) return kBadAddress;
  posix::Descriptor descriptor = NewSocket(AF_INET);
  if (!descriptor) return kNoSocket;
  SwitchOn(descriptor, IPPROTO_TCP, TCP_NODELAY);
  if (connect(descriptor.get(), reinterpret_cast<const sockaddr*>(&*peer), sizeof *peer) != 0 && errno != EINPROGRESS) {
    return SocketError(errno);
  }
  return posix::AdoptSocket(std::move(descriptor));
}

Status Socket::FinishConnect() const {
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(end_->descriptor.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  return error == 0 ? kOk : SocketError(error);
}

Result<size_t> Socket::TrySend(Bytes bytes) const {
  ssize_t sent = send(end_->descriptor.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
  if (sent < 0 && errno == ENOTSOCK) sent = write(end_->descriptor.get(), bytes.data(), bytes.size());
  if (sent < 0) return SocketError(errno);
  return static_cast<size_t>(sent);
}

Result<size_t> Socket::TryReceive(MutableBytes buffer) const {
  const ssize_t received = read(end_->descriptor.get(), buffer.data(), buffer.size());
  if (received < 0) return SocketError(errno);
  if (received == 0) return kConnectionReset;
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
  Descriptor listener = NewSocket(AF_INET);
  SwitchOn(listener, SOL_SOCKET, SO_REUSEADDR);
  SwitchOn(listener, IPPROTO_TCP, TCP_NODELAY);
  return Listen(std::move(listener), &*address, sizeof *address);
}

os::Result<Descriptor> ListenLocal(const std::string& folder, std::string_view name) {
  const LocalAddress address(folder, name);
  unlink(address.path());
  return Listen(NewSocket(AF_UNIX), address.get(), sizeof(sockaddr_un));
}

os::Result<Descriptor> ConnectLocal(const std::string& folder, std::string_view name) {
  Descriptor descriptor = NewSocket(AF_UNIX);
  if (!descriptor) return kNoSocket;
  if (connect(descriptor.get(), LocalAddress(folder, name).get(), sizeof(sockaddr_un)) != 0) return kConnectionRefused;
  return descriptor;
}

os::Result<Descriptor> TryAccept(const Descriptor& listener) {
  Descriptor descriptor(accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!descriptor) return SocketError(errno);
  return descriptor;
}

uint16_t LocalPort(const Descriptor& listener) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

}  // namespace posix
