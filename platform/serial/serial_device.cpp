/*
 * Joins a program's session on a serial port to the driver behind it, through a receive queue and
 * settings under one lock. Open claims the port, connects and hands out an OpenPort, whose Release
 * disconnects and frees the port again. Deliver fills the queue and Read empties it, each waking
 * the other through changed_. Connect, Transmit and Disconnect are called without holding the
 * lock, so a driver that blocks there doesn't hold up the queue.
 */
#include "platform/serial/serial_device.h"

#include <algorithm>

#include "platform/serial/serial_codes.h"

namespace os {

// Time-outs and the two flags start afresh with each opening; settings, queue sizes and unread
// bytes stay with the device.
class SerialDevice::OpenPort : public Session {
 public:
  explicit OpenPort(std::shared_ptr<SerialDevice> device) : device_(std::move(device)) {}
  ~OpenPort() override { Release(); }

  int32_t Control(const ControlRequest& request) override {
    const Lock lock(device_->section_);
    // An unknown code and a refused record both end as kInvalidParameter.
    return Perform(request) ? 1 : Refuse(Error::kInvalidParameter);
  }

  Result<size_t> Read(MutableBytes buffer) override {
    const Lock lock(device_->section_);
    const Deadline deadline = Deadline::FromMilliseconds(timeouts_.read_ms);
    const auto line_down = [this] { return closed_ || !device_->carrier_; };
    // Queued bytes are taken before the line is looked at, so what arrived before the carrier
    // dropped can still be read.
    size_t done = TakeQueued(buffer);
    while (done < buffer.size() && !line_down() && !deadline.passed() &&
           device_->changed_.Wait([&] { return line_down() || !device_->received_.empty(); }, deadline)) {
      done += TakeQueued(buffer.subspan(done));
    }
    // A lost line is an error only if nothing was read. A time-out is none: it returns the count
    // so far, which may be 0.
    if (done == 0 && line_down()) return Error::kBrokenPipe;
    return done;
  }

  Result<size_t> Write(Bytes bytes) override {
    Deadline deadline = kForever;
    size_t piece = 0;
    {
      const Lock lock(device_->section_);
      if (closed_ || !device_->carrier_) return Error::kBrokenPipe;
      // Zero means no limit. The deadline covers the whole write, not each piece.
      if (timeouts_.write_ms != 0) deadline = Deadline::FromMilliseconds(timeouts_.write_ms);
      piece = device_->queues_.output;
      used_ = true;
    }
    // The far side gets no more at once than the output queue holds.
    size_t done = 0;
    while (done < bytes.size()) {
      // With an output queue of 512, 1200 bytes go as 512, 512 and 176.
      const Bytes part = bytes.subspan(done, std::min(piece, bytes.size() - done));
      const auto moved = device_->Transmit(part, deadline);
      // Once bytes have gone out, a failure is reported as a short count, so the caller knows how
      // far it got.
      if (!moved) return done > 0 ? Result<size_t>(done) : moved;
      done += *moved;
      if (*moved < part.size()) break;
    }
    return done;
  }

  Status Close() override {
    Release();
    return kOk;
  }

 private:
  bool Perform(const ControlRequest& request) {
    switch (request.code()) {
      case serial::kGetSettings: return request.Answer(device_->settings_);
      case serial::kSetSettings: return Configure(request.Input<SerialSettings>());
      case serial::kSetTimeouts: return Store(request.Input<SerialTimeouts>(), timeouts_);
      case serial::kSetQueues: {
        // Waiters can't look before Control gives up the lock, so they see the new sizes; a larger
        // input queue lets a waiting Deliver go on.
        device_->changed_.NotifyAll();
        const auto queues = request.Input<SerialQueues>();
        // Zero is refused: with no input room Deliver would wait forever, and with no output Write
        // would make no progress.
        return queues && queues->input > 0 && queues->output > 0 && Store(queues, device_->queues_);
      }
      case serial::kGetStatus:
        return request.Answer(
            SerialStatus{static_cast<uint32_t>(device_->received_.size()), device_->highest_speed_, device_->carrier_});
      default: return false;
    }
  }

  template <typename T>
  static bool Store(const std::optional<T>& given, T& place) {
    if (given) place = *given;
    return given.has_value();
  }

  bool Configure(const std::optional<SerialSettings>& wanted) {
    // Store comes last, so a refused record leaves the old settings whole.
    return wanted && wanted->speed != 0 && wanted->speed <= device_->highest_speed_ &&
           (wanted->data_bits == 7 || wanted->data_bits == 8) && wanted->parity <= Parity::kEven &&
           (wanted->stop_bits == 1 || wanted->stop_bits == 2) && Store(wanted, device_->settings_);
  }

  size_t TakeQueued(MutableBytes buffer) {
    auto& queue = device_->received_;
    // A closed session takes nothing and leaves the bytes to the next opening.
    const auto count = static_cast<ptrdiff_t>(closed_ ? 0 : std::min(buffer.size(), queue.size()));
    if (count == 0) return 0;
    std::copy(queue.begin(), queue.begin() + count, buffer.begin());
    queue.erase(queue.begin(), queue.begin() + count);
    used_ = true;
    device_->changed_.NotifyAll();
    return static_cast<size_t>(count);
  }

  void Release() {
    {
      const Lock lock(device_->section_);
      // Close and the destructor both come here; the second call does nothing.
      if (std::exchange(closed_, true)) return;
      device_->changed_.NotifyAll();
    }
    device_->Disconnect(used_);
    const Lock lock(device_->section_);
    // Cleared after Disconnect, so that a new Open can't connect while the old connection is still
    // being taken down.
    device_->in_use_ = false;
  }

  const std::shared_ptr<SerialDevice> device_;
  SerialTimeouts timeouts_;
  bool used_ = false;
  bool closed_ = false;
};

Result<std::unique_ptr<StreamDevice::Session>> SerialDevice::Open(Access /*access*/, Share /*share*/) {
  {
    const Lock lock(section_);
    if (in_use_) return Error::kAccessDenied;
    if (!change_event_) {
      auto event = serial::ChangeEvent(name_);
      if (!event) return event.error();
      change_event_ = *std::move(event);
    }
    // Claimed before Connect, which may block without the lock; a second Open meanwhile gets
    // kAccessDenied.
    in_use_ = true;
  }
  if (const Status connected = Connect(); !connected) {
    const Lock lock(section_);
    in_use_ = false;
    return connected.error();
  }
  // The session shares ownership, so the device outlives it. This needs a device held by a
  // shared_ptr.
  return std::make_unique<OpenPort>(shared_from_this());
}

bool SerialDevice::Deliver(Bytes bytes) {
  const Lock lock(section_);
  while (!bytes.empty()) {
    if (!changed_.Wait([this] { return received_.size() < queues_.input; })) return false;
    // The wait ensures room, so the subtraction can't wrap. With 90 of 100 bytes queued, 25 new
    // ones go in as 10 now and the rest as Read makes room.
    const Bytes part = bytes.first(std::min(bytes.size(), queues_.input - received_.size()));
    const bool was_empty = received_.empty();
    received_.insert(received_.end(), part.begin(), part.end());
    bytes = bytes.subspan(part.size());
    // The event is set only when the queue stops being empty, so a program waiting for it should
    // first read until nothing is left.
    if (was_empty) Announce();
  }
  return true;
}

void SerialDevice::DiscardReceived() {
  const Lock lock(section_);
  received_.clear();
  changed_.NotifyAll();
}

void SerialDevice::SetCarrier(bool present) {
  const Lock lock(section_);
  // Repeating the present state announces nothing. A real change also wakes a waiting Read, which
  // gives up if the carrier is gone.
  if (std::exchange(carrier_, present) != present) Announce();
}

bool SerialDevice::carrier() const {
  const Lock lock(section_);
  return carrier_;
}

SerialSettings SerialDevice::settings() const {
  const Lock lock(section_);
  return settings_;
}

SerialQueues SerialDevice::queues() const {
  const Lock lock(section_);
  return queues_;
}

// Call with the lock held. The event doesn't exist before the first Open.
void SerialDevice::Announce() {
  changed_.NotifyAll();
  if (change_event_) change_event_->Set();
}

}  // namespace os
