#include "bluetooth/pairkit/serial_link.h"

#include "bluetooth/pairkit/kit.h"
#include "platform/kernel/thread.h"

namespace pairkit {
namespace {

constexpr uint32_t kSpeed = 115'200;

int32_t Report(const os::Result<size_t>& moved, uint32_t* count) {
  if (count) *count = static_cast<uint32_t>(moved.value_or(0));
  return moved ? BT_OK : BT_PORT_TRANSFER_FAILED;
}

}  // namespace

int32_t SerialLink::Connect(const Selection& peer, int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms) {
  if (port_) return BT_PORT_ALREADY_CONNECTED;
  if (type != BT_SERIAL_CLIENT && type != BT_SERIAL_SHARED) return BT_BAD_ARGUMENT;
  if (type == BT_SERIAL_CLIENT && !peer) return BT_NOT_SELECTED;

  const int32_t result = type == BT_SERIAL_CLIENT ? Open(u"COM6:", kPorts[Port::kSerial].service_name, timeout_ms)
                                                  : Open(u"COM7:", u"Shared Serial Port", timeout_ms);
  if (result != BT_OK) return result;
  if (Configure(read_timeout_ms)) return BT_OK;
  Close();
  return BT_FAILED;
}

// The open blocks until the link is up, so it runs on a thread that can be given up. A port that opens too late is
// closed on the way out, once that thread has ended.
int32_t SerialLink::Open(std::u16string_view device, const char16_t* connection_name, uint32_t timeout_ms) {
  std::optional<os::SerialPort> opened;
  const auto opener = os::Thread::Start("PairKit open", [&] {
    if (auto port = os::SerialPort::Open(device)) opened = *std::move(port);
  });
  if (!opener) return BT_FAILED;

  const os::WaitResult wait = os::Wait(*opener, os::Deadline::FromMilliseconds(timeout_ms));
  if (wait.timed_out()) return RT_DropBtConnection(connection_name, 0) == kRxOk ? BT_PORT_TIMED_OUT : BT_FAILED;
  if (!wait) return BT_FAILED;
  port_ = std::move(opened);
  return port_ ? BT_OK : BT_PORT_OPEN_FAILED;
}

bool SerialLink::Configure(uint32_t read_timeout_ms) const {
  if (!port_->SetTimeouts({.read_ms = read_timeout_ms})) return false;
  auto settings = port_->Settings();
  if (!settings) return false;
  settings->speed = kSpeed;
  settings->data_bits = 8;
  settings->parity = os::Parity::kNone;
  settings->stop_bits = 1;
  return port_->Configure(*settings).ok();
}

int32_t SerialLink::Disconnect() {
  if (!port_) return BT_PORT_NOT_CONNECTED;
  if (!port_->Close()) return BT_PORT_CLOSE_FAILED;
  Close();
  return BT_OK;
}

int32_t SerialLink::Send(const void* data, uint32_t size, uint32_t* written) const {
  if (!port_) return BT_PORT_NOT_CONNECTED;
  if (!data) return BT_BAD_ARGUMENT;
  return Report(port_->Write({static_cast<const uint8_t*>(data), size}), written);
}

int32_t SerialLink::Receive(void* data, uint32_t size, uint32_t* read) const {
  if (!port_) return BT_PORT_NOT_CONNECTED;
  if (!data) return BT_BAD_ARGUMENT;
  return Report(port_->Read({static_cast<uint8_t*>(data), size}), read);
}

}  // namespace pairkit
