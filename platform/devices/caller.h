#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/devices/request.h"
#include "platform/kernel/lock.h"

namespace devices {

// One process as the device manager sees it: the devices that it has open. Any number of threads may use it at once.
class Caller {
 public:
  // Runs the request in its driver, on the calling thread.
  os::ControlResult Perform(const Request& request);

  // Whether it has the device open, or is still opening or closing it.
  bool Uses(std::u16string_view name);
  // Waits until that is no longer so.
  void AwaitRelease(std::u16string_view name, os::Deadline deadline);

  // The process has ended: closes all that it has open or is about to, and waits until the drivers have let go.
  void End();

 private:
  class Opened;

  os::Result<uint32_t> Open(const Request& request);
  os::Status Close(uint32_t handle);
  os::ControlResult Transfer(Operation operation, uint32_t handle, const Request& request);
  os::ControlResult OpenControlClose(const Request& request);

  os::CriticalSection section_;
  os::Condition released_{section_};
  std::multiset<std::u16string> used_names_;  // in upper case
  std::map<uint32_t, std::shared_ptr<Opened>> handles_;
  uint32_t last_handle_ = 0;
  bool ended_ = false;
};

}  // namespace devices
