#pragma once

#include <memory>
#include <vector>

#include "platform/devices/driver.h"
#include "platform/kernel/thread.h"
#include "system/dvf/governor.h"
#include "system/dvf/profiler.h"

namespace dvf {

// The running driver: its parts, its threads and its control codes.
class Manager {
 public:
  explicit Manager(Hardware hardware) : hardware_(std::move(hardware)) {}

  // A failure is logged.
  bool Start();

  int32_t Control(const os::ControlRequest& request);
  void PowerDown();
  void PowerUp();

 private:
  bool StartThreads();
  int32_t SetDeviceState(const os::ControlRequest& request);
  void AwaitEndOfChange() const;

  const Hardware hardware_;
  const os::Milliseconds change_timeout_{Setting(u"PowerTimeOut", 200)};
  Conditions conditions_;
  Regulator regulator_{hardware_, conditions_};
  FrameSync frames_{hardware_, conditions_};
  std::optional<SpeedSteps> steps_;
  std::optional<Events> events_;
  std::optional<Governor> governor_;
  std::optional<Profiler> profiler_;
  std::vector<os::Thread> threads_;
};

}  // namespace dvf
