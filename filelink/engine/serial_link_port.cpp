#include "filelink/engine/serial_link_port.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr int kOpenAttempts = 10;
constexpr auto kOpenPause = 1s;
constexpr std::u16string_view kDesktopSyncTitle = u"Repllog";

constexpr uint32_t kUsbSpeed = 115'200;
constexpr os::SerialQueues kQueues{.input = 131'072, .output = 5'120};
constexpr size_t kLargestWrite = 4000;
// A write that finds no room comes back this soon, so that a stop is noticed.
constexpr os::SerialTimeouts kTimeouts{.read_ms = 0, .write_ms = 100};

constexpr uint8_t kReceipt = 'R';
constexpr auto kReceiptPause = 1ms;

os::Result<size_t> SomeOrWouldBlock(os::Result<size_t> moved) {
  return moved == 0 ? os::socket_error::kWouldBlock : moved;
}

}  // namespace

bool SerialLinkPort::Prepare() {
  os::Status opened = Open();
  for (int attempt = 1; !opened && context().build.evicts_desktop_sync && attempt < kOpenAttempts; ++attempt) {
    if (const ui::Handle sync = ui::FindWindow({}, kDesktopSyncTitle)) sync.PostClose();
    Await({}, kOpenPause);
    if (!MayGoOn(status::kNoPeer)) return false;
    opened = Open();
  }
  if (opened) opened = Configure();
  return opened || context().status.Fail(context().build.serial_open_failure, opened.error());
}

bool SerialLinkPort::Establish() {
  if (HasCarrier()) return true;
  // The carrier is looked at once for each second of the connect wait, the first time at once.
  const auto connect_wait = context().settings.waits.connect;
  const os::Deadline deadline = connect_wait == 0s ? os::kForever : os::Deadline(connect_wait - 1s);
  while (!HasCarrier()) {
    if (!MayGoOn(status::kNoPeer)) return false;
    if (deadline.passed()) return context().status.Fail(status::kNoPeer);
    Await(readable(), deadline);
  }
  if (!context().build.reopens_serial_port) return true;
  Close();
  return Prepare();
}

void SerialLinkPort::SendReceipt() {
  if (!is_usb() || !port_) return;
  os::Sleep(kReceiptPause);
  port_->Write(os::BytesOf(kReceipt)).Ignore();
}

os::Result<size_t> SerialLinkPort::TryWrite(os::Bytes bytes) {
  if (!port_) return os::Error::kInvalidHandle;
  return SomeOrWouldBlock(port_->Write(bytes.first(std::min(bytes.size(), kLargestWrite))));
}

os::Result<size_t> SerialLinkPort::TryRead(os::MutableBytes buffer) {
  if (!port_) return os::Error::kInvalidHandle;
  return SomeOrWouldBlock(port_->Read(buffer));
}

os::Status SerialLinkPort::Open() {
  auto port = os::SerialPort::Open(os::ToWide(fmt::format("COM{}:", context().settings.port_digit)));
  if (!port) return port.status();
  port_ = *std::move(port);
  return os::kOk;
}

os::Status SerialLinkPort::Configure() const {
  const auto line = port_->LineStatus();
  if (!line) return line.status();
  os::SerialSettings settings = context().settings.serial;
  if (is_usb() && line->highest_speed >= kUsbSpeed) settings.speed = kUsbSpeed;
  if (const os::Status sized = port_->SetQueues(kQueues); !sized) return sized;
  if (const os::Status configured = port_->Configure(settings); !configured) return configured;
  return port_->SetTimeouts(kTimeouts);
}

// Bytes that have come show that the peer was there, even if it has already hung up.
bool SerialLinkPort::HasCarrier() const {
  const os::SerialStatus line = port_->LineStatus().value_or({});
  return line.carrier != 0 || line.queued != 0;
}

}  // namespace nexor
