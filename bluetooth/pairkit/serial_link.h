#pragma once

#include <optional>

#include "bluetooth/pairkit/selections.h"
#include "platform/serial/serial_port.h"

namespace pairkit {

// The one serial connection, over a port of the kit.
class SerialLink {
 public:
  int32_t Connect(const Selection& peer, int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms);
  int32_t Disconnect();
  void Close() { port_.reset(); }

  int32_t Send(const void* data, uint32_t size, uint32_t* written) const;
  int32_t Receive(void* data, uint32_t size, uint32_t* read) const;

 private:
  int32_t Open(std::u16string_view device, const char16_t* connection_name, uint32_t timeout_ms);
  bool Configure(uint32_t read_timeout_ms) const;

  std::optional<os::SerialPort> port_;
};

}  // namespace pairkit
