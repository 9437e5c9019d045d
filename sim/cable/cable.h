// The terminal's two cables: "cable" in the cradle's "COM1:", and "usbcable", which shows as "COM5:".
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "platform/net/socket.h"
#include "platform/posix/descriptor.h"

namespace sim {

class CablePort;

class Cable : public board::Model {
 public:
  explicit Cable(std::string_view name);

  void Start() override;
  void DriversLoaded() override;

  // Takes one end of the cable and waits until the other is taken too; nothing when the thread is cancelled.
  std::optional<os::Socket> AwaitOtherEnd() const;

 private:
  bool IsUsb() const;
  std::optional<os::Socket> AwaitFarEnd();
  std::string Join(const std::string& folder);
  std::string OpenPseudoTerminal();
  std::string Describe() const;

  std::shared_ptr<CablePort> port_;

  os::CriticalSection section_;
  posix::Descriptor pseudo_terminal_;
  posix::Descriptor program_side_;  // kept open, or the pseudo-terminal would hang up between two host programs
};

}  // namespace sim
