#pragma once

#include "filelink/engine/link_port.h"

namespace nexor {

// A COM port of the cradle, or the one that the USB driver presents. Both sides wait for the carrier.
class SerialLinkPort : public LinkPort {
 public:
  using LinkPort::LinkPort;

  bool Prepare() override;
  bool Establish() override;
  void Close() override { port_.reset(); }
  void SendReceipt() override;

 private:
  os::Result<size_t> TryWrite(os::Bytes bytes) override;
  os::Result<size_t> TryRead(os::MutableBytes buffer) override;
  // The write itself has waited.
  void AwaitRoom(os::Deadline /*deadline*/) override {}
  os::Waitable readable() const override { return port_ ? port_->changed() : os::Waitable{}; }
  bool TimeOutIsFinal() const override { return false; }

  os::Status Open();
  os::Status Configure() const;
  bool HasCarrier() const;

  std::optional<os::SerialPort> port_;
};

}  // namespace nexor
