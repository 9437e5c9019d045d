// What the camera is doing, and the ways from one state to another. Only the power handlers come from outside the
// driver's gate.
#pragma once

#include "camera/framesvc/camera_power.h"
#include "camera/framesvc/preview_window.h"

namespace camera {

enum class CamDriverState : uint32_t {
  kIdle = 4,
  kPreviewing = 8,
  kDecoding = 0x400,  // powered, without a preview
};

// As each client finds them.
struct CamSettings {
  CamImageSettings jpeg{.quality = 75, .variant = 1};
  int32_t light_mode = 0;
  int32_t zoom = 1;
  int32_t sensitivity = 12;
  int32_t iris = 1;
  int32_t illumination_level = 100;
  int32_t flicker_mode = 1;
  int32_t image_process_mode = 0;
  int32_t flash_count = 4;
  int32_t flash_still = 1;
};

// Functions with an int32_t result give CAM_OK or a CAM_ERR_ code.
class CameraState {
 public:
  // `preview_frame` is the event that the preview thread waits for.
  CameraState(const os::Event& preview_frame, uint16_t marker_colour)
      : preview_frame_(preview_frame), window_(marker_colour) {}

  CamDriverState state() const { return state_; }
  bool on() const { return state_ != CamDriverState::kIdle; }
  bool previewing() const { return state_ == CamDriverState::kPreviewing; }

  CamSettings& settings() { return settings_; }
  PreviewWindow& window() { return window_; }
  const os::Event& preview_frame() const { return preview_frame_; }

  void ResetSettings();
  bool SetZoom(int32_t zoom);
  bool SwitchIllumination(bool lit);

  int32_t StartPreview(const CamPreviewRequest& request);
  // Around a capture.
  void PausePreview();
  [[nodiscard]] bool RestartPreview() { return RunPreview() == CAM_OK; }

  int32_t StartDecoding();
  void EndPreviewForDecoding();

  void SwitchOff();
  // Also has the client's window repainted.
  void Stop();

  void PowerDown();
  // Whether Resume has to follow.
  [[nodiscard]] bool PowerUp();
  void Resume();

 private:
  int32_t RunPreview();
  bool StartReceivingPreview();
  int32_t PowerOnForDecoding();
  // The name of the setting that the sensor did not take.
  std::optional<std::string_view> ApplySettings() const;

  const os::Event& preview_frame_;
  CameraPower power_;
  PreviewWindow window_;
  CamSettings settings_;
  std::atomic<CamDriverState> state_ = CamDriverState::kIdle;
  std::atomic<bool> lit_ = false;
};

}  // namespace camera
