/*
 * Offers the camera as plain functions around one session for the whole process. CAMOpen creates
 * the session and CAMClose destroys it; in between, the functions check that it exists and pass
 * their arguments on to the driver as a control code with a record. Single captures first ask
 * whether the digital flash is on and take the merged still if so. Without a session most calls
 * write a log line and return CAM_ERR_NOT_OPEN, but a few answer differently, and callers may rely
 * on that.
 */
#include <array>

#include "camera.h"
#include "camera/camera/digital_flash.h"
#include "camera/eventlog/event_log.h"
#include "pixelpipe.h"
#include "platform/base/text.h"

namespace {

using camera::Control;
using camera::DigitalFlash;
using camera::LogEvent;

// Its presence is the open state. It is empty before CAMOpen succeeds and again after CAMClose.
std::optional<camera::Session> session;

// Some functions log under another's name, and logs in the field are searched for those lines.
bool IsOpen(std::string_view name) {
  // Writes the line only when there is no session, so a call on an open camera costs no log entry.
  if (!session) camera::DriverLine("{} Not Opened", name);
  return session.has_value();
}

// The values after the code become the driver's record, in the order given. With none, the request
// has no input and the answer is the driver's result word alone.
template <typename... Record>
int32_t Send(std::string_view name, Control code, Record... record) {
  return IsOpen(name) ? session->Send(code, record...) : CAM_ERR_NOT_OPEN;
}

template <typename Record>
int32_t Fetch(std::string_view name, Control code, Record* record) {
  return IsOpen(name) ? session->Fetch(code, record) : CAM_ERR_NOT_OPEN;
}

int32_t FetchVersion(std::string_view name, Control code, char16_t* module, uint32_t* major, uint32_t* minor,
                     uint32_t* build) {
  // A closed camera and a null pointer both give 0 here, not an error code. The open check comes
  // first, so the log line is written even when a pointer is null as well.
  if (!IsOpen(name) || !module || !major || !minor || !build) return 0;
  CamVersionRecord version{};
  const int32_t result = session->Fetch(code, &version);
  // The outputs are written whatever the result, and the record starts out zeroed. The caller's
  // name buffer must have room for CAM_VERSION_NAME_LENGTH characters, since its real size is not
  // known here.
  os::StoreText(std::span(module, CAM_VERSION_NAME_LENGTH), os::FieldText(version.name));
  *major = version.major;
  *minor = version.minor;
  *build = version.build;
  return result;
}

}  // namespace

int32_t CAMOpen() {
  camera::CamEventLog(LogEvent::kOpen);
  // Checked before the device is touched, so a second open leaves the running session as it was.
  if (session) {
    camera::DriverLine("CAMOpen double open");
    return CAM_ERR_IN_USE;
  }
  auto device = os::Device::Open(camera::kCameraDevice);
  if (!device) {
    camera::CamEventLog(LogEvent::kInitFailed, "<CAM1:>");
    return CAM_ERR_IN_USE;
  }
  // The imaging library is set up after the device, while the device is still held by a local
  // variable. A failure here returns with the session empty, so CAMOpen can be tried again.
  if (IPLInit() != IPL_OK) {
    camera::CamEventLog(LogEvent::kClose);
    return CAM_ERR_MEMORY;
  }
  session.emplace(*std::move(device));
  return CAM_OK;
}

int32_t CAMClose() {
  // The library is shut down and the close is logged even if no session exists; just the result
  // tells the two cases apart.
  IPLDeinit();
  camera::CamEventLog(LogEvent::kClose);
  if (!session) return CAM_ERR_NOT_OPEN;
  session.reset();
  return CAM_OK;
}

// ---- Preview and power ----

int32_t CAMStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size) {
  // The braces fill the preview request in the order window, x, y, size. The session keeps it, and
  // the digital flash uses it to find the window to draw in.
  return IsOpen(__func__) ? session->StartPreview({window, x, y, size}) : CAM_ERR_NOT_OPEN;
}

int32_t CAMStopPreview() { return IsOpen(__func__) ? session->StopPreview() : CAM_ERR_NOT_OPEN; }
// Gives the same answer whether the camera is open or not, and sends nothing to the driver.
int32_t CAMRedrawPreview() { return CAM_ERR_PREVIEW_SIZE; }

int32_t CAMSetPreviewMode(int32_t mode, int32_t reserved) {
  // Without a session this reports success and logs nothing, unlike its neighbours.
  return session ? session->Send(Control::kSetPreviewMode, std::array{mode, reserved}) : CAM_OK;
}

int32_t CAMPowerOnCamera(int32_t on) { return Send(__func__, Control::kPowerForDecode, on); }
int32_t CAMIlluminationOn(int32_t on) { return Send(__func__, Control::kIlluminationOn, on); }

// ---- Captures ----

int32_t CAMSingleCapture(const char16_t* path, int32_t format, int32_t size) {
  if (!IsOpen(__func__)) return CAM_ERR_NOT_OPEN;
  // The settings are read anew for each picture, so switching the digital flash on or off takes
  // effect with the next capture.
  const auto flash = DigitalFlash::IfOn(*session);
  return flash ? flash->ToFile(path, format, size) : session->CaptureToFile(path, format, size);
}

int32_t CAMSingleCaptureEx(uint8_t* buffer, int32_t size, int32_t format) {
  if (!IsOpen(__func__)) return CAM_ERR_NOT_OPEN;
  const auto flash = DigitalFlash::IfOn(*session);
  // Size comes before format here and after it in the calls that write files. Both are int32_t, so
  // the compiler does not notice a swap.
  return flash ? flash->ToMemory(buffer, size, format) : session->CaptureToMemory(buffer, size, format);
}

int32_t CAMSingleCaptureForDecode(uint8_t* buffer, int32_t size, int32_t format, int32_t next) {
  return IsOpen("CAMSingleCaptureDecode") ? session->CaptureForDecode(buffer, size, format, next) : CAM_ERR_NOT_OPEN;
}

int32_t CAMContinuousCapture(const char16_t* path, int32_t format, int32_t count, int32_t rate) {
  return IsOpen(__func__) ? session->CaptureToFiles(path, format, count, rate) : CAM_ERR_NOT_OPEN;
}

// The burst goes straight to the session, without a look at the digital flash, which itself
// captures through CaptureBurst. The info record is read as well as written: its content goes out
// with the request and is replaced on success.
int32_t CAMContinuousCaptureEx(uint8_t* buffer, int32_t size, int32_t format, int32_t count, int32_t still,
                               CamCaptureInfo* info) {
  if (!IsOpen("CAMSingleCaptureEx")) return CAM_ERR_NOT_OPEN;
  return session->CaptureBurst(buffer, size, format, count, still, info);
}

// ---- Settings ----

int32_t CAMGetImageSettings(CamImageSettings* settings) {
  return Fetch(__func__, Control::kGetImageSettings, settings);
}

int32_t CAMSetImageSettings(const CamImageSettings* settings) {
  // The open check comes before the null check, so null settings on a closed camera give
  // CAM_ERR_NOT_OPEN.
  if (!IsOpen(__func__)) return CAM_ERR_NOT_OPEN;
  return settings ? session->Send(Control::kSetImageSettings, *settings) : CAM_ERR_ARGUMENT;
}

// There is no output pointer, so the mode itself comes back as the result, in the same word that
// carries an error code. The zoom and the sensitivity work the same way.
int32_t CAMGetLightMode() { return Send(__func__, Control::kGetLightMode); }
int32_t CAMSetLightMode(int32_t mode) { return Send(__func__, Control::kSetLightMode, mode); }
int32_t CAMGetDigitalZoom() { return Send(__func__, Control::kGetDigitalZoom); }
int32_t CAMSetDigitalZoom(int32_t zoom) { return Send(__func__, Control::kSetDigitalZoom, zoom); }
int32_t CAMGetSensitivity() { return Send(__func__, Control::kGetSensitivity); }
int32_t CAMSetSensitivity(int32_t level) { return Send(__func__, Control::kSetSensitivity, level); }
// Unlike the light mode, this value arrives through the pointer, and the result is purely a
// status.
int32_t CAMGetIris(int32_t* iris) { return Fetch(__func__, Control::kGetIris, iris); }
int32_t CAMSetIris(int32_t iris) { return Send(__func__, Control::kSetIris, iris); }
int32_t CAMGetIllumination(int32_t* level) { return Fetch(__func__, Control::kGetIllumination, level); }
int32_t CAMSetIllumination(int32_t level) { return Send(__func__, Control::kSetIllumination, level); }
int32_t CAMGetFlickerless(int32_t* mode) { return Fetch(__func__, Control::kGetFlickerMode, mode); }
// The spelling in the string is part of the log line, so correcting it would change what a search
// has to look for.
int32_t CAMSetFlickerless(int32_t mode) { return Send("CAMSetetFlickerless", Control::kSetFlickerMode, mode); }
int32_t CAMGetImageProcessMode(int32_t* mode) { return Fetch(__func__, Control::kGetImageProcessMode, mode); }
int32_t CAMSetImageProcessMode(int32_t mode) { return Send(__func__, Control::kSetImageProcessMode, mode); }

int32_t CAMGetDigitalFlashMode(int32_t* mode, int32_t* count, int32_t* still, int32_t* reserved) {
  camera::CamDigitalFlashSettings settings{};
  // The driver is asked before the pointers are checked, so a driver error or a closed camera
  // takes precedence over CAM_ERR_ARGUMENT.
  const int32_t result = Fetch("CAMGetFlickerless", Control::kGetDigitalFlash, &settings);
  if (result != CAM_OK) return result;
  if (!mode || !count || !still) return CAM_ERR_ARGUMENT;
  *mode = settings.mode;
  *count = settings.count;
  *still = settings.still;
  // The last pointer may be null, unlike the other three. The driver's settings have no such
  // value, so it is always 0.
  if (reserved) *reserved = 0;
  return CAM_OK;
}

int32_t CAMSetDigitalFlashMode(int32_t mode, int32_t count, int32_t still, int32_t reserved) {
  // The inner braces are the settings as CAMGetDigitalFlashMode reads them, and the reserved value
  // follows them in the request.
  return Send(__func__, Control::kSetDigitalFlash, camera::CamDigitalFlashRequest{{mode, count, still}, reserved});
}

// ---- For maintenance ----

int32_t CAMReadCameraRegister(int32_t device, uint8_t number, uint8_t* value) {
  // The session accepts CAM_SENSOR_DEVICE as the device and refuses others with CAM_ERR_ARGUMENT.
  // Writing has the same limit.
  return IsOpen(__func__) ? session->ReadRegister(device, number, value) : CAM_ERR_NOT_OPEN;
}

int32_t CAMWriteCameraRegister(int32_t device, uint8_t number, uint8_t value) {
  return IsOpen(__func__) ? session->WriteRegister(device, number, value) : CAM_ERR_NOT_OPEN;
}

int32_t CAMGetDriverVersion(char16_t* name, uint32_t* major, uint32_t* minor, uint32_t* build) {
  return FetchVersion(__func__, Control::kGetDriverVersion, name, major, minor, build);
}

int32_t CAMGetDriverVersionHW(char16_t* name, uint32_t* major, uint32_t* minor, uint32_t* build) {
  // Same handling as the driver's version, with another control code and a log name that differs
  // from the function's.
  return FetchVersion("SNXGetDriverVersion", Control::kGetHardwareVersion, name, major, minor, build);
}

int32_t CAMSetImageLog(int32_t flag) { return Send(__func__, Control::kSetImageLog, flag); }
