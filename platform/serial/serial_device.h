// The driver's side of a serial port: the receive queue, settings, time-outs and carrier. What lies behind the port, a
// cable or a radio link, derives from it:
//
//   os::AddDevice(u"COM6:", std::make_shared<RadioPort>(u"COM6:"));
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/devices/stream_device.h"
#include "platform/kernel/lock.h"
#include "platform/serial/serial_port.h"

namespace os {

class SerialDevice : public StreamDevice, public std::enable_shared_from_this<SerialDevice> {
 public:
  explicit SerialDevice(std::u16string_view name, uint32_t highest_speed = 115'200)
      : name_(name), highest_speed_(highest_speed) {}

  Result<std::unique_ptr<Session>> Open(Access access, Share share) final;

  // What the far side does, from any thread. Deliver waits while the queue is full: false if the thread was cancelled.
  // Received bytes stay queued, over a close too, until they are read or discarded.
  bool Deliver(Bytes bytes);
  void DiscardReceived();
  void SetCarrier(bool present);

  bool carrier() const;
  SerialSettings settings() const;
  SerialQueues queues() const;

 protected:
  // The port is being opened. This may block, and holds up no other device; a failure refuses the open.
  virtual Status Connect() = 0;
  // The port has been closed. `used`: bytes were read or written since it was opened.
  virtual void Disconnect(bool used) = 0;
  // Passes bytes on, and returns how many were taken by the deadline. Called only while there is a carrier.
  virtual Result<size_t> Transmit(Bytes bytes, Deadline deadline) = 0;

 private:
  class OpenPort;

  void Announce();

  const std::u16string name_;
  const uint32_t highest_speed_;

  mutable CriticalSection section_;
  Condition changed_{section_};
  std::optional<Event> change_event_;
  std::deque<uint8_t> received_;
  SerialQueues queues_;
  SerialSettings settings_;
  bool carrier_ = false;
  bool in_use_ = false;
};

}  // namespace os
