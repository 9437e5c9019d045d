/*
 * Moves the camera between idle, preview and decoding, and keeps the sensor's power, its settings
 * and the client's window in step. Both ways of starting turn the power on first and then send the
 * settings. state_ records what the camera is meant to be doing, not whether the sensor has power
 * at this moment. PowerDown leaves it as it is, so PowerUp and then Resume can tell from it what
 * to bring back.
 */
#include "camera/framesvc/camera_state.h"

#include "camera/eventlog/event_log.h"
#include "camera/framesvc/frame.h"

namespace camera {
namespace {

constexpr int kPreviewAttempts = 2;
constexpr int32_t kPreviewBuffers = 2;
constexpr auto kPowerOffTime = 20ms;

struct SensorSetting {
  std::string_view name;
  int32_t CamSettings::*value;
  int32_t (*apply)(int32_t);
};

constexpr SensorSetting kSettingsAtPowerOn[] = {
    {"Sensitivity", &CamSettings::sensitivity, sensorio_CAMSetSensitivity},
    {"LightMode", &CamSettings::light_mode, sensorio_CAMSetLightMode},
    {"Iris", &CamSettings::iris, sensorio_CAMSetIris},
    {"FlickerMode", &CamSettings::flicker_mode, sensorio_CAMSetFlickerMode},
};

}  // namespace

void CameraState::ResetSettings() {
  settings_ = {};
  sensorio_SetIllumination(settings_.illumination_level);
  window_.SetZoom(settings_.zoom);
  window_.SetMarkers(false);
}

bool CameraState::SetZoom(int32_t zoom) {
  // The sensor is asked only while the camera is on and the window has a size. If it refuses, the
  // window keeps its old zoom.
  const FrameSize* size = window_.size();
  if (on() && size && !sensorio_CAMSetDigitalZoom(SENSORIO_PREVIEW, size->code, zoom)) return false;
  window_.SetZoom(zoom);
  return true;
}

bool CameraState::SwitchIllumination(bool lit) {
  if (!sensorio_IlluminationOn(lit)) return false;
  // Changed only once the hardware has obeyed, because PowerDown and Resume go by it.
  lit_ = lit;
  return true;
}

int32_t CameraState::StartPreview(const CamPreviewRequest& request) {
  window_.Place(request);
  const int32_t result = RunPreview();
  if (result == CAM_OK) state_ = CamDriverState::kPreviewing;
  return result;
}

void CameraState::PausePreview() {
  window_.SetLive(false);
  if (previewing()) StopReceiving();
}

int32_t CameraState::RunPreview() {
  for (int attempt = 0; attempt < kPreviewAttempts; ++attempt) {
    const CameraPower::Outcome outcome = power_.On();
    // A conflict ends the attempts at once. After a sensor failure power and claim have both been
    // dropped, so the second attempt starts from nothing.
    if (outcome == CameraPower::Outcome::kDeviceConflict) return CAM_ERR_DEVICE_CONFLICT;
    if (outcome == CameraPower::Outcome::kSensorFailed) continue;
    if (StartReceivingPreview()) {
      window_.SetLive(true);
      return CAM_OK;
    }
    power_.Off();
    CamEventLog(LogEvent::kDeviceInitFailed);
  }
  return CAM_ERR_PREVIEW;
}

bool CameraState::StartReceivingPreview() {
  const int32_t size = window_.size()->code;
  // ApplySettings names the setting that was refused, so an empty result is the good one here.
  return !ApplySettings() &&
         sensorio_SetCaptureMode(SENSORIO_PREVIEW, size, settings_.zoom, kPreviewBuffers,
                                 settings_.image_process_mode) &&
         sensorio_StartReceiveImages(&preview_frame_, size, SENSORIO_PREVIEW);
}

std::optional<std::string_view> CameraState::ApplySettings() const {
  for (const SensorSetting& setting : kSettingsAtPowerOn) {
    if (!setting.apply(settings_.*setting.value)) return setting.name;
  }
  return std::nullopt;
}

int32_t CameraState::StartDecoding() { return on() ? CAM_OK : PowerOnForDecoding(); }

int32_t CameraState::PowerOnForDecoding() {
  // Idle until everything has worked, so that a failure leaves on() false, even when Resume calls
  // this while the state is kDecoding.
  state_ = CamDriverState::kIdle;
  const CameraPower::Outcome outcome = power_.On();
  if (outcome == CameraPower::Outcome::kDeviceConflict) return CAM_ERR_DEVICE_CONFLICT;
  if (outcome == CameraPower::Outcome::kSensorFailed) {
    DriverLine("PowerOnCamera TurnOnCamera(TRUE) NG!!");
    return CAM_ERR_DEVICE;
  }
  if (const auto refused = ApplySettings()) {
    power_.Off();
    DriverLine("CAM_POWER_ON_CAMERA {} error", *refused);
    return CAM_ERR_DEVICE;
  }
  state_ = CamDriverState::kDecoding;
  return CAM_OK;
}

void CameraState::EndPreviewForDecoding() {
  PausePreview();
  state_ = CamDriverState::kDecoding;
}

void CameraState::SwitchOff() {
  PausePreview();
  power_.Off();
  // Comes last, because PausePreview stops reception only while the state still reads kPreviewing.
  state_ = CamDriverState::kIdle;
}

void CameraState::Stop() {
  SwitchOff();
  window_.GiveBack();
  os::Sleep(kPowerOffTime);
}

void CameraState::PowerDown() {
  if (on()) power_.Cut();
  if (lit_) sensorio_IlluminationOn(false);
}

bool CameraState::PowerUp() {
  if (!on()) return false;
  sensorio_DeInitDMA_InPowerHandler();
  // Without this On would take the sensor for powered and return before starting it.
  power_.NoteLoss();
  return true;
}

void CameraState::Resume() {
  sensorio_ResetResumeFlag();
  sensorio_SetIllumination(settings_.illumination_level);
  if (lit_) sensorio_IlluminationOn(true);

  // A capture that the suspend broke into has brought the camera back by itself.
  if (power_.powered()) return;
  if (previewing()) {
    RunPreview();
  } else if (on()) {
    PowerOnForDecoding();
  }
}

}  // namespace camera
