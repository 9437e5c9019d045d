// The camera module as a whole: what lives from sensorio_InitDll to sensorio_DeInitDll.
#pragma once

#include <memory>

#include "camera/sensorio/illumination.h"
#include "camera/sensorio/receiver.h"

namespace camera {

class CameraModule {
 public:
  // Logs all that is missing, and gives null if anything is.
  static std::unique_ptr<CameraModule> Create();

  CameraModule(Hardware hardware, os::Region picture_memory, SensorTables tables, std::unique_ptr<VsyncLine> vsync);
  ~CameraModule();

  void InitHardware();
  bool TurnOn();
  void TurnOff();

  bool SetCaptureMode(int32_t type, int32_t size_code, int32_t zoom, int32_t count, bool digital_flash);

  bool SetDigitalZoom(int32_t type, int32_t size_code, int32_t zoom);
  bool SetLightMode(int32_t mode);
  bool SetIris(int32_t iris);
  bool SetSensitivity(int32_t level);
  bool SetFlickerMode(int32_t mode);
  bool SetImageProcessMode(bool digital_flash);

  Sensor& sensor() { return sensor_; }
  CapturePort& port() { return port_; }
  Illumination& illumination() { return illumination_; }
  Receiver& receiver() { return receiver_; }

 private:
  bool SetImageSize(int32_t type, const FrameSize* size, int32_t zoom);
  bool Report(std::string_view function, Sensor::Outcome outcome, int first_resume_number);
  // Both give false, for a failing function to return.
  bool Fail(std::string_view function, std::string_view what);
  bool Fail(std::string_view function, std::string_view what, int resume_number);

  const Hardware hardware_;
  ResumeFlag resume_;
  Sensor sensor_;
  CapturePort port_;
  Illumination illumination_;
  Receiver receiver_;
};

}  // namespace camera
