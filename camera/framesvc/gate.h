#pragma once

#include "platform/kernel/lock.h"

namespace camera {

// Lets one request at a time into the driver, and none between a resume and the camera's return.
class Gate {
 public:
  // False after ten seconds of either wait. What held the request up is then forgotten, so the next one passes.
  [[nodiscard]] bool EnterForRequest();
  // Waits for the request under way, however long, but not for a resume.
  void Enter();
  void Leave();

  void SetResumePending(bool pending);
  bool resume_pending();

 private:
  os::CriticalSection section_;
  os::Condition changed_{section_};
  bool busy_ = false;
  bool resume_pending_ = false;
};

}  // namespace camera
