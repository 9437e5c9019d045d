#pragma once

#include <atomic>

#include "camera/common/full_speed.h"
#include "camera/framesvc/device_mutex.h"

namespace camera {

// The sensor's power, with what the camera claims for as long as it runs: its bit of the device mutex word and the
// processor's full speed.
class CameraPower {
 public:
  enum class Outcome : uint8_t { kOn, kSensorFailed, kDeviceConflict };

  // After a failure nothing is claimed.
  [[nodiscard]] Outcome On();
  void Off();

  // For the power handlers. The claim is kept over a suspend.
  void Cut();
  void NoteLoss() { powered_ = false; }

  bool powered() const { return powered_; }

 private:
  bool Claim();

  DeviceMutex device_mutex_;
  std::optional<FullSpeed> full_speed_;  // for as long as the bit is held
  std::atomic<bool> powered_ = false;
};

}  // namespace camera
