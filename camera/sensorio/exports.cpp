#include <cstdarg>
#include <cstdio>

#include "camera/sensorio/camera_module.h"
#include "platform/files/file.h"
#include "sensorio.h"

namespace {

constexpr CamVersionRecord kVersion{1, 2, 4, u"SensorIo.dll"};
constexpr os::Path kLogFile = u"\\QM047Cam.log";
constexpr size_t kLogTextSize = 256;

std::unique_ptr<camera::CameraModule> the_module;

// For the calls that cannot fail once the library is initialised.
template <typename Action>
int32_t IfInitialised(Action action) {
  if (the_module) action(*the_module);
  return the_module != nullptr;
}

}  // namespace

int32_t sensorio_InitDll() {
  if (!the_module) the_module = camera::CameraModule::Create();
  return the_module != nullptr;
}

int32_t sensorio_DeInitDll() {
  the_module.reset();
  return true;
}

int32_t sensorio_InitHardware() {
  return IfInitialised([](auto& module) { module.InitHardware(); });
}

int32_t sensorio_TurnOnCamera() { return the_module && the_module->TurnOn(); }

int32_t sensorio_DeInitCamera() {
  return IfInitialised([](auto& module) { module.TurnOff(); });
}

int32_t sensorio_DeInitCamera_InPowerHandler() { return sensorio_DeInitCamera(); }

void sensorio_DeInitDMA_InPowerHandler() {
  if (the_module) the_module->port().StopTransfer();
}

int32_t sensorio_SetCaptureMode(int32_t type, int32_t size, int32_t zoom, int32_t count, int32_t digital_flash) {
  return the_module && the_module->SetCaptureMode(type, size, zoom, count, digital_flash == 1);
}

int32_t sensorio_StartReceiveImages(const void* event, int32_t size, int32_t type) {
  const camera::FrameSize* frame_size = camera::FindFrameSize(size);
  return the_module && event && frame_size &&
         the_module->receiver().Start(*static_cast<const os::Event*>(event), *frame_size, type);
}

int32_t sensorio_StopReceiveImages(int32_t disable, int32_t in_power_handler) {
  return the_module && the_module->receiver().Stop(disable != 0, /*may_wait=*/in_power_handler == 0);
}

SensorImageInfo* sensorio_GetReceivedImageInfo(SensorImageInfo* info) {
  if (info) *info = the_module ? the_module->receiver().LastImage() : SensorImageInfo{};
  return info;
}

uint8_t* sensorio_GetPictureAddress() { return the_module ? the_module->port().frames().data() : nullptr; }

int32_t sensorio_SetResumeFlag() {
  return IfInitialised([](auto& module) { module.receiver().RequestResume(); });
}

int32_t sensorio_ResetResumeFlag() {
  return IfInitialised([](auto& module) { module.receiver().ForgetResume(); });
}

int32_t sensorio_ReadRegister(int32_t /*device*/, uint8_t number, uint8_t* value) {
  if (!the_module || !value) return false;
  const auto read = the_module->sensor().bus().Read(number);
  if (read) *value = *read;
  return read.has_value();
}

int32_t sensorio_WriteRegister(int32_t /*device*/, uint8_t number, uint8_t value) {
  return the_module && the_module->sensor().bus().Write(number, value);
}

int32_t sensorio_CAMSetDigitalZoom(int32_t type, int32_t size, int32_t zoom) {
  return the_module && the_module->SetDigitalZoom(type, size, zoom);
}

int32_t sensorio_CAMSetLightMode(int32_t mode) { return the_module && the_module->SetLightMode(mode); }
int32_t sensorio_CAMSetIris(int32_t iris) { return the_module && the_module->SetIris(iris); }
int32_t sensorio_CAMSetSensitivity(int32_t level) { return the_module && the_module->SetSensitivity(level); }
int32_t sensorio_CAMSetFlickerMode(int32_t mode) { return the_module && the_module->SetFlickerMode(mode); }

int32_t sensorio_CAMSetImageProcessMode(int32_t digital_flash) {
  return the_module && the_module->SetImageProcessMode(digital_flash == 1);
}

int32_t sensorio_SetIllumination(int32_t level) {
  return IfInitialised([=](auto& module) { module.illumination().SetLevel(level); });
}

int32_t sensorio_IlluminationOn(int32_t on) {
  return IfInitialised([=](auto& module) { module.illumination().Switch(on == 1); });
}

int32_t sensorio_GetAEStatus(uint32_t* exposure_time, uint32_t* gain_245, uint32_t* gain_246, float* red_gain,
                             float* blue_gain) {
  if (!the_module || !exposure_time || !gain_245 || !gain_246 || !red_gain || !blue_gain) return false;
  const camera::ExposureStatus status = the_module->sensor().exposure();
  *exposure_time = status.time;
  *gain_245 = status.sensor_gain[0];
  *gain_246 = status.sensor_gain[1];
  *red_gain = status.colour_gain[0];
  *blue_gain = status.colour_gain[1];
  return true;
}

int32_t sensorio_GetDriverVersion(CamVersionRecord* version) {
  if (version) *version = kVersion;
  return version != nullptr;
}

int32_t sensorio_MakeLog(const char* format, ...) {
  if (!format) return false;
  char text[kLogTextSize] = {};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return os::AppendToFile(kLogFile, os::TextBytes(std::string_view(text))).ok();
}
