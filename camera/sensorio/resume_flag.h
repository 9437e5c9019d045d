#pragma once

#include <atomic>
#include <string_view>

#include "camera/eventlog/event_log.h"

namespace camera {

// Says that the system was suspended under whatever is going on, which should therefore be given up.
class ResumeFlag {
 public:
  void Set() { set_ = true; }
  void Clear() { set_ = false; }
  bool is_set() const { return set_; }

  // If it is set, clears it and writes the line.
  bool Take(std::string_view line) {
    if (!set_.exchange(false)) return false;
    SensorLine("{}", line);
    return true;
  }

 private:
  std::atomic<bool> set_ = false;
};

}  // namespace camera
