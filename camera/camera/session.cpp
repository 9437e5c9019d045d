/*
 * Turns camera operations into requests to the driver and returns the driver's own result word.
 * Small requests carry their data in the record. Single pictures for memory come back through a
 * named mapping and are then copied, while bursts and register reads lend the caller's memory to
 * the driver for the length of one exchange. The session also remembers the running preview, so
 * that it can be started again after a capture that stops it.
 */
#include "camera/camera/session.h"

#include "camera/common/frame_size.h"
#include "camera/eventlog/event_log.h"
#include "platform/base/text.h"
#include "platform/kernel/mapping.h"

namespace camera {
namespace {

int32_t WrongSize(std::string_view function) {
  DriverLine("{} area size error", function);
  return CAM_ERR_ARGUMENT;
}

bool StorePath(std::span<char16_t> field, const char16_t* path, size_t longest) {
  // The null check has to come first. The length is counted without the terminator, and a path
  // that is too long is refused, not cut.
  return path && os::Path(path).size() <= longest && os::StoreText(field, path);
}

}  // namespace

int32_t Session::Exchange(Control code, os::MutableBytes record, const os::Loans& loans) const {
  // The OUT word says it all, and stays as it is when the request does not reach the driver.
  int32_t out = CAM_ERR_DEVICE;
  device_.Exchange(static_cast<uint32_t>(code), record, os::MutableBytesOf(out), loans).Ignore();
  return out;
}

int32_t Session::StartPreview(CamPreviewRequest request) {
  // Remembered before the driver has answered, so preview() returns the last request even if the
  // driver refused it.
  preview_ = request;
  return Send(Control::kStartPreview, request);
}

int32_t Session::StopPreview() {
  // An empty request has window 0, which DigitalFlash::ToFile takes to mean that there is no
  // preview.
  preview_ = {};
  return Send(Control::kStopPreview);
}

int32_t Session::CaptureToFile(const char16_t* path, int32_t format, int32_t size) const {
  CamCaptureFileRequest request{.format = format, .size = size};
  // If the path does not fit, nothing is sent to the driver.
  return StorePath(request.path, path, kLongestCapturePath) ? Send(Control::kCaptureToFile, request) : CAM_ERR_ARGUMENT;
}

int32_t Session::CaptureToFiles(const char16_t* path, int32_t format, int32_t count, int32_t rate) const {
  CamContinuousFileRequest request{.format = format, .count = count, .rate = rate};
  return StorePath(request.path, path, kLongestSeriesPath) ? Send(Control::kCaptureToFiles, request) : CAM_ERR_ARGUMENT;
}

int32_t Session::CaptureToMemory(uint8_t* buffer, int32_t size, int32_t format) const {
  const FrameSize* frame = FindFrameSize(size);
  if (!frame) return WrongSize("CAMSingleCaptureEx");
  const auto bytes = static_cast<uint32_t>(frame->pixels() * PixelBytes(format));
  return CaptureThroughMapping(Control::kCaptureToMemory, buffer, {bytes, size, format, 0});
}

int32_t Session::CaptureForDecode(uint8_t* buffer, int32_t size, int32_t format, int32_t next) const {
  const FrameSize* frame = FindFrameSize(size);
  if (!frame) return WrongSize("CAMSingleCaptureForDecode");
  // One byte for each pixel whatever the format, unlike CaptureToMemory, which multiplies by the
  // format's pixel size. A 640 by 480 frame would take 307200 bytes.
  const auto bytes = static_cast<uint32_t>(frame->pixels());
  return CaptureThroughMapping(Control::kCaptureForDecode, buffer, {bytes, size, format, next});
}

int32_t Session::CaptureThroughMapping(Control code, uint8_t* buffer, CamMemoryCaptureRequest request) const {
  if (!buffer) return CAM_ERR_ARGUMENT;
  // The request carries the size but no address, so the mapping must exist under its name before
  // the request is sent, and must live until the picture has been copied.
  const auto mapping = os::Mapping::Create(kFrameMapping, request.mapping_size);
  if (!mapping) {
    CamEventLog(LogEvent::kOutOfMemory);
    return CAM_ERR_MEMORY;
  }
  const int32_t result = Send(code, request);
  // The caller's buffer is written on success alone and has to hold mapping_size bytes.
  if (result == CAM_OK) os::CopyBytes({buffer, request.mapping_size}, mapping->bytes());
  return result;
}

int32_t Session::CaptureBurst(uint8_t* buffer, int32_t size, int32_t format, int32_t count, int32_t still,
                              CamCaptureInfo* info) const {
  if (!IsBurstSize(size)) return WrongSize("CAMSingleCaptureEx");
  if (!info) return CAM_ERR_ARGUMENT;

  const auto frame_bytes = static_cast<uint32_t>(FindFrameSize(size)->pixels() * PixelBytes(format));
  // The caller's info is copied into the request, so what it holds on entry reaches the driver.
  CamBurstRequest request{frame_bytes, size, format, count, still, *info};
  os::Loans loans;
  // Of a request that the driver is going to refuse, nobody knows how large the buffer is.
  const bool known_format = format == CAM_PIXELS_YUV422 || format == CAM_PIXELS_BGR24;
  // The lower limit matters too: a count of -1 would turn into a huge length when multiplied as
  // size_t. Where nothing is lent the token keeps its default, and the request is still sent so
  // that the result is the driver's.
  if (buffer && known_format && count >= 1 && count <= kLongestBurst) {
    request.buffer_token = loans.Lend({buffer, size_t{frame_bytes} * count});
  }
  const int32_t result = Exchange(Control::kCaptureBurst, os::MutableBytesOf(request), loans);
  // After a failure the caller's info keeps its old content.
  if (result == CAM_OK) *info = request.info;
  return result;
}

int32_t Session::ReadRegister(int32_t device, uint8_t number, uint8_t* value) const {
  if (device != CAM_SENSOR_DEVICE || !value) return CAM_ERR_ARGUMENT;
  os::Loans loans;
  // The driver writes the register's value through this loan of a single byte, so the loans must
  // stay alive until the exchange returns.
  CamRegisterRequest request{.device = device, .number = number, .value_token = loans.Lend({value, 1})};
  return Exchange(Control::kReadRegister, os::MutableBytesOf(request), loans);
}

int32_t Session::WriteRegister(int32_t device, uint8_t number, uint8_t value) const {
  if (device != CAM_SENSOR_DEVICE) return CAM_ERR_ARGUMENT;
  // For writing, the value travels inside the request and no memory is lent.
  return Send(Control::kWriteRegister, CamRegisterRequest{.device = device, .number = number, .value = value});
}

}  // namespace camera
