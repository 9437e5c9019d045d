// Stream sockets. TCP runs over the host's network; infrared.h makes the IrDA ones.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/kernel/wait.h"

namespace os {

namespace socket_error {
inline constexpr Error kNoSocket{10024};
inline constexpr Error kWouldBlock{10035};
inline constexpr Error kAddressInUse{10048};
inline constexpr Error kBadAddress{10049};
inline constexpr Error kNetworkDown{10050};
inline constexpr Error kConnectionReset{10054};
inline constexpr Error kTimedOut{10060};
inline constexpr Error kConnectionRefused{10061};
inline constexpr Error kUnreachable{10065};
}  // namespace socket_error

// The calls of the system's socket interface that the operations here are made of. When an operation fails, the
// thread that called it learns which of its calls did.
enum class SocketCall : uint8_t { kSocket, kSetOption, kGetOption, kBind, kListen, kAccept, kConnect, kSend, kReceive };
SocketCall FailedSocketCall();

// The host's end of a socket (host_side.h).
struct SocketEnd;

// One thread may send while another receives.
class Socket {
 public:
  explicit Socket(std::shared_ptr<SocketEnd> end) : end_(std::move(end)) {}
  Socket(Socket&&) noexcept = default;
  Socket& operator=(Socket&&) noexcept = default;

  // Begins a connection to a dotted address, or to where `sim net map` leads it. Once the socket is writable,
  // FinishConnect tells how it went. Small sends are not held back.
  static Result<Socket> StartTcpConnect(std::string_view address, uint16_t port);
  Status FinishConnect() const;

  // Neither waits; each moves at least one byte. kWouldBlock: there is no room, or nothing has come. kConnectionReset:
  // the peer has gone, and all that it sent has been received.
  Result<size_t> TrySend(Bytes bytes) const;
  Result<size_t> TryReceive(MutableBytes buffer) const;

  // Send moves everything, Receive at least one byte. Further errors: kTimeout, kCancelled.
  Status Send(Bytes bytes, Deadline deadline = kForever) const;
  Result<size_t> Receive(MutableBytes buffer, Deadline deadline = kForever) const;

  Waitable readable() const;
  Waitable writable() const;

 private:
  std::shared_ptr<SocketEnd> end_;
};

}  // namespace os
