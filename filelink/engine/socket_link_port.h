#pragma once

#include "filelink/engine/link_port.h"
#include "platform/net/infrared.h"

namespace nexor {

// What the IrDA and the TCP port share: everything but the way to the peer.
class SocketLinkPort : public LinkPort {
 public:
  SocketLinkPort(const PortContext& context, size_t send_unit) : LinkPort(context), send_unit_(send_unit) {}

  bool Establish() final;
  void Close() final { socket_.reset(); }
  void LineCheck() final;

 protected:
  // Goes on until there is a connection, a failure or a signal.
  virtual bool Connect() = 0;

  // Keeps the socket, or fails with the error of the call that failed.
  bool Adopt(os::Result<os::Socket> socket);
  bool Fail(os::Error error);

 private:
  os::Result<size_t> TryWrite(os::Bytes bytes) final;
  os::Result<size_t> TryRead(os::MutableBytes buffer) final;
  void AwaitRoom(os::Deadline deadline) final { Await(socket_->writable(), deadline); }
  os::Waitable readable() const final { return socket_ ? socket_->readable() : os::Waitable{}; }
  bool TimeOutIsFinal() const final { return true; }

  os::Result<size_t> Noted(os::Result<size_t> moved) const;

  const size_t send_unit_;
  std::optional<os::Socket> socket_;
};

// The side that opens the conversation listens, and the other looks for it.
class IrdaLinkPort : public SocketLinkPort {
 public:
  explicit IrdaLinkPort(const PortContext& context) : SocketLinkPort(context, os::kIrdaSendUnit) {}

 private:
  bool Connect() override;
  bool AcceptPeer(const os::IrdaStation& station, os::IrdaMode mode);
  bool FindPeer(const os::IrdaStation& station, os::IrdaMode mode);
  bool ConnectTo(const os::IrdaStation& station, uint32_t device, os::IrdaMode mode);
};

// The terminal always connects.
class TcpLinkPort : public SocketLinkPort {
 public:
  explicit TcpLinkPort(const PortContext& context) : SocketLinkPort(context, kSendUnit) {}

 private:
  static constexpr size_t kSendUnit = 4096;

  bool Connect() override;
  os::Result<os::Socket> TryOnce();
};

}  // namespace nexor
