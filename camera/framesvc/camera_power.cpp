/*
 * Turns the sensor on under a claim on the shared device word, and gives both back in Off. Cut
 * drops only the power, so the next On finds the claim still held.
 */
#include "camera/framesvc/camera_power.h"

#include "camera/eventlog/event_log.h"
#include "sensorio.h"

namespace camera {

CameraPower::Outcome CameraPower::On() {
  if (!Claim()) return Outcome::kDeviceConflict;
  if (powered_) return Outcome::kOn;

  sensorio_InitHardware();
  if (!sensorio_TurnOnCamera()) {
    Off();
    DriverLine("TurnOnCamera Camera Power On NG");
    return Outcome::kSensorFailed;
  }
  powered_ = true;
  return Outcome::kOn;
}

void CameraPower::Off() {
  powered_ = false;
  sensorio_DeInitCamera();
  // full_speed_ doubles as the mark that the bit is held, so Off without a claim leaves the word
  // alone.
  if (full_speed_) device_mutex_.Release();
  full_speed_.reset();
}

void CameraPower::Cut() {
  sensorio_StopReceiveImages(/*disable=*/true, /*in_power_handler=*/true);
  sensorio_DeInitCamera_InPowerHandler();
  powered_ = false;
}

bool CameraPower::Claim() {
  if (full_speed_) return true;
  if (!device_mutex_.Acquire(0ms)) return false;
  full_speed_.emplace();
  return true;
}

}  // namespace camera
