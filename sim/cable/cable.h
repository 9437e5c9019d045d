// The terminal's two cables: "cable" in the cradle's "COM1:", and "usbcable", which shows as "COM5:".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "platform/net/socket.h"
#include "platform/posix/descriptor.h"
#include "sim/cable/cable_port.h"

namespace sim {

class Cable : public board::Model {
 public:
  explicit Cable(std::string_view name);

  void Start() override;
  void DriversLoaded() override;

  // Takes one end of the cable and waits until the other is taken too; nothing when the thread is cancelled. Unless
  // it is the USB cable, whose line settings only name the port, what goes through it is coded as line_code.h says.
  std::optional<os::Socket> AwaitOtherEnd() const;
  bool IsUsb() const;

 private:
  std::optional<CablePort::Line> AwaitFarEnd();
  std::string Join(const std::string& folder);
  std::string OpenPseudoTerminal();
  std::string Describe() const;

  std::shared_ptr<CablePort> port_;

  os::CriticalSection section_;
  posix::Descriptor pseudo_terminal_;
  posix::Descriptor program_side_;  // kept open, or the pseudo-terminal would hang up between two host programs
};

}  // namespace sim
