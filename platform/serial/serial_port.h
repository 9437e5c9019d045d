// Serial ports such as "COM1:". serial_device.h is the driver's side.
#pragma once

#include <string_view>

#include "platform/devices/device.h"
#include "platform/kernel/event.h"

namespace os {

enum class Parity : uint8_t { kNone, kOdd, kEven };

struct SerialSettings {
  uint32_t speed = 9600;  // bit/s
  uint8_t data_bits = 8;
  Parity parity = Parity::kNone;
  uint8_t stop_bits = 1;
  bool handshake = false;  // RTS and CTS
};
static_assert(sizeof(SerialSettings) == 8);

// How long a whole read or write may take. A read of 0 ms gives what has arrived; a write of 0 ms has no limit.
struct SerialTimeouts {
  static constexpr uint32_t kNoLimit = UINT32_MAX;

  uint32_t read_ms = kNoLimit;
  uint32_t write_ms = 0;
};
static_assert(sizeof(SerialTimeouts) == 8);

// How many received bytes the port keeps before it holds the sender back, and how many it takes to send at once.
struct SerialQueues {
  uint32_t input = 4096;
  uint32_t output = 4096;
};
static_assert(sizeof(SerialQueues) == 8);

struct SerialStatus {
  uint32_t queued = 0;         // received bytes that wait to be read
  uint32_t highest_speed = 0;  // that can be set
  uint32_t carrier = 0;        // 1 while the other end is there; it is then also clear to send
};
static_assert(sizeof(SerialStatus) == 12);

// A port has one user at a time. Opening it raises DTR and RTS, and closing it drops them.
class SerialPort {
 public:
  // The open may block until the line is up; a cancelled thread gives it up. kDeviceNotFound; kAccessDenied: it is in
  // use; or the driver's own reason.
  static Result<SerialPort> Open(std::u16string_view name);

  Result<SerialSettings> Settings() const;
  // kInvalidParameter: the port cannot do that.
  Status Configure(const SerialSettings& settings) const;
  Status SetTimeouts(SerialTimeouts timeouts) const;
  Status SetQueues(SerialQueues queues) const;
  Result<SerialStatus> LineStatus() const;

  // The number of bytes moved, which a time-out or the loss of the carrier leaves short. kBrokenPipe: there is no
  // carrier, and for a read nothing is left in the queue.
  Result<size_t> Read(MutableBytes buffer) const { return device_.Read(buffer); }
  Result<size_t> Write(Bytes bytes) const { return device_.Write(bytes); }

  // Signalled once when bytes have arrived in an empty queue or the carrier has changed.
  Waitable changed() const { return changed_; }

  Status Close() { return device_.Close(); }

 private:
  SerialPort(Device device, Event changed) : device_(std::move(device)), changed_(std::move(changed)) {}

  Device device_;
  Event changed_;
};

}  // namespace os
