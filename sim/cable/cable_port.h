// A serial port with a cable in it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/kernel/thread.h"
#include "platform/kernel/timer.h"
#include "platform/net/socket.h"
#include "platform/serial/serial_device.h"
#include "sim/cable/line_code.h"

namespace sim {

// The carrier is up for as long as the two ends are connected. Once it has dropped, it comes back only for a new open.
class CablePort : public os::SerialDevice {
 public:
  struct Line {
    os::Socket socket;
    bool coded;  // it carries messages of line_code.h; otherwise plain bytes
  };
  // Waits for the other end; nothing when the thread is cancelled.
  using FarEnd = std::function<std::optional<Line>()>;

  CablePort(std::u16string_view name, const board::Model& cable, FarEnd far_end)
      : SerialDevice(name), far_end_(std::move(far_end)), receiver_(cable) {}

  // Pulls the plug and puts it back.
  void Replug();

 private:
  os::Status Connect() override;
  void Disconnect(bool used) override;
  os::Result<size_t> Transmit(os::Bytes bytes, os::Deadline deadline) override;

  os::Status RaiseLine();
  void DropLine();
  void CarryBytes();
  void SetLine(std::shared_ptr<const Line> line);

  const FarEnd far_end_;
  LineReceiver receiver_;  // the carrying thread's

  os::CriticalSection line_section_;
  std::shared_ptr<const Line> line_;

  // Held while the carrying thread is started or joined, so that thread never takes it.
  os::CriticalSection plug_section_;
  bool open_ = false;
  os::Thread carrying_;
  os::Timer hang_up_{[this] {
    const os::Lock lock(plug_section_);
    if (!open_) DropLine();
  }};
};

}  // namespace sim
