/*
 * Checks a control request, carries it out and words the reply. HandleRequest builds a Handler for
 * the one call, which looks the code up in the table of settings and then in the switch. With
 * reads the input as the record that the chosen method takes, and the method tests it before it
 * calls the camera state, the captures or the sensor library. Data goes back in the out word or
 * over the request's input buffer. Nothing is kept in the Handler between calls; settings live in
 * the CameraState.
 */
#include "camera/framesvc/requests.h"

#include <algorithm>

#include "camera/eventlog/event_log.h"
#include "platform/base/text.h"
#include "platform/kernel/mapping.h"
#include "sensorio.h"

namespace camera {
namespace {

constexpr CamVersionRecord kVersion{1, 2, 2, u"FrameSvc.dll"};
constexpr int32_t kVersionReturned = 1;
constexpr int32_t kJpegQualities[] = {50, 75, 85, 95};
constexpr int32_t kJpegVariants = 4;
constexpr int32_t kShortestSeries = 2;
constexpr int32_t kLongestSeries = 20;

constexpr Reply Answer(int32_t out) { return {out, true}; }
constexpr Reply Refusal(int32_t out) { return {out, false}; }
// Ties the flag to the word: CAM_ERR_DEVICE gives a failed call here, but a successful one through
// Answer, where the client has to read the word.
constexpr Reply Outcome(int32_t out) { return {out, out == CAM_OK}; }

constexpr bool Within(int32_t value, int32_t least, int32_t most) { return value >= least && value <= most; }
// Formats and flags alike.
constexpr bool IsZeroOrOne(int32_t value) { return Within(value, 0, 1); }

// The longest length is itself allowed.
bool IsPath(os::Path path, size_t longest) { return !path.empty() && path.size() <= longest; }

// A setting that is one number.
struct Setting {
  // How a get returns the value: in the out word, or written over the input buffer. A set reads
  // its input the same way for both.
  enum Reading : uint8_t { kInOutWord, kInRecord };

  Control get;
  Control set;
  Reading reading;
  // Names the member rather than an object, so one Get and one Set serve all the rows.
  int32_t CamSettings::*value;
  int32_t least;
  int32_t most;
  // False means that the value was not taken, and Set then does not store it.
  bool (*apply)(CameraState&, int32_t);
};

// With the camera off, the value reaches the sensor at the next power-on.
template <int32_t (*kApply)(int32_t)>
bool WhileOn(CameraState& camera, int32_t value) {
  // With the camera off this counts as success, so that Set goes on to store the value.
  return !camera.on() || kApply(value);
}

bool ApplyZoom(CameraState& camera, int32_t zoom) { return camera.SetZoom(zoom); }
// Unlike the settings that go through WhileOn, this one calls the sensor library with the camera
// off too.
bool ApplyIllumination(CameraState& /*camera*/, int32_t level) { return sensorio_SetIllumination(level); }

// Both bounds are inclusive: zoom 4 passes and 5 does not.
constexpr Setting kSettings[] = {
    {Control::kGetLightMode, Control::kSetLightMode, Setting::kInOutWord, &CamSettings::light_mode, 0, 3,
     WhileOn<sensorio_CAMSetLightMode>},
    {Control::kGetDigitalZoom, Control::kSetDigitalZoom, Setting::kInOutWord, &CamSettings::zoom, 1, 4, ApplyZoom},
    {Control::kGetSensitivity, Control::kSetSensitivity, Setting::kInOutWord, &CamSettings::sensitivity, 0, 24,
     WhileOn<sensorio_CAMSetSensitivity>},
    {Control::kGetIris, Control::kSetIris, Setting::kInRecord, &CamSettings::iris, 1, 2, WhileOn<sensorio_CAMSetIris>},
    {Control::kGetIllumination, Control::kSetIllumination, Setting::kInRecord, &CamSettings::illumination_level, 0, 100,
     ApplyIllumination},
    {Control::kGetFlickerMode, Control::kSetFlickerMode, Setting::kInRecord, &CamSettings::flicker_mode, 0, 2,
     WhileOn<sensorio_CAMSetFlickerMode>},
    {Control::kGetImageProcessMode, Control::kSetImageProcessMode, Setting::kInRecord, &CamSettings::image_process_mode,
     0, 1, WhileOn<sensorio_CAMSetImageProcessMode>},
};

// The client's frame mapping, unless it is too small for the frame.
std::optional<os::Mapping> OpenFrameMapping(const CamMemoryCaptureRequest& request, size_t frame_bytes) {
  // The size that the client states is tested before the mapping is opened, and the size of the
  // mapping itself after. The frame counts at its captured width: 213 by 160 in 24-bit colour
  // takes 224 * 160 * 3 = 107520 bytes, so room for 213 columns, 102240 bytes, is refused.
  if (request.mapping_size < frame_bytes) return std::nullopt;
  auto mapping = os::Mapping::Create(kFrameMapping, static_cast<uint32_t>(frame_bytes));
  if (!mapping || mapping->bytes().size() < frame_bytes) return std::nullopt;
  return *std::move(mapping);
}

class Handler {
 public:
  Handler(const os::ControlRequest& request, CameraState& camera, Captures& captures)
      : request_(request), camera_(camera), settings_(camera.settings()), captures_(captures) {}

  std::optional<Reply> Handle() {
    const auto code = static_cast<Control>(request_.code());
    // The table goes first, so a code listed there never reaches the switch.
    for (const Setting& setting : kSettings) {
      if (code == setting.get) return Get(setting);
      if (code == setting.set) return Set(setting);
    }
    switch (code) {
      case Control::kStartPreview: return With(&Handler::StartPreview);
      case Control::kStopPreview: return StopPreview();
      case Control::kSetPreviewMode: return With(&Handler::SetPreviewMode);
      case Control::kPowerForDecode: return With(&Handler::PowerForDecode);
      case Control::kIlluminationOn: return With(&Handler::SwitchIllumination);

      case Control::kCaptureToFile: return With(&Handler::CaptureToFile);
      case Control::kCaptureToFiles: return With(&Handler::CaptureToFiles);
      case Control::kCaptureToMemory: return With(&Handler::CaptureToMemory);
      case Control::kCaptureForDecode: return With(&Handler::CaptureForDecode);
      case Control::kCaptureBurst: return With(&Handler::CaptureBurst);

      case Control::kGetImageSettings: return AnswerInRecord(settings_.jpeg);
      case Control::kSetImageSettings: return With(&Handler::SetImageSettings);
      case Control::kGetDigitalFlash: return GetDigitalFlash();
      case Control::kSetDigitalFlash: return With(&Handler::SetDigitalFlash);

      case Control::kReadRegister: return With(&Handler::ReadRegister);
      case Control::kWriteRegister: return With(&Handler::WriteRegister);
      case Control::kGetDriverVersion: return AnswerInRecord(kVersion, kVersionReturned);
      case Control::kGetHardwareVersion: return GetHardwareVersion();
      case Control::kSetImageLog: return Answer(CAM_OK);  // this driver keeps no image log
      default: return std::nullopt;
    }
  }

 private:
  // The record type follows from the method's parameter, less const and reference. If the input
  // does not yield such a record, the method does not run, and so its event is not logged either.
  template <typename Record>
  Reply With(Reply (Handler::*handle)(Record)) {
    const auto record = request_.Input<std::remove_cvref_t<Record>>();
    return record ? (this->*handle)(*record) : Refusal(CAM_ERR_ARGUMENT);
  }

  template <typename Record>
  Reply AnswerInRecord(const Record& record, int32_t out = CAM_OK) const {
    // The answer overwrites the input, so the input has to be large enough to hold it.
    if (request_.input().size() < sizeof record) return Refusal(CAM_ERR_ARGUMENT);
    os::CopyBytes(request_.input(), os::BytesOf(record));
    return Answer(out);
  }

  // ---- Preview, power and light ----

  Reply StartPreview(const CamPreviewRequest& request) {
    CamEventLog(LogEvent::kStartPreview);
    // A second start is refused, whether the camera is on for a preview or for decoding; the
    // client has to stop it first.
    if (camera_.on()) return Refusal(CAM_ERR_IN_USE);
    if (request.window == 0 || !IsPreviewSize(request.size)) return Refusal(CAM_ERR_ARGUMENT);
    return Answer(camera_.StartPreview(request));
  }

  Reply StopPreview() {
    CamEventLog(LogEvent::kStopPreview);
    if (!camera_.on()) return Refusal(CAM_ERR_NO_PREVIEW);
    camera_.Stop();
    return Answer(CAM_OK);
  }

  Reply SetPreviewMode(int32_t mode) {
    // Other values than the one for markers hide them; none is refused.
    camera_.window().SetMarkers(mode == CAM_PREVIEW_MARKERS);
    return Answer(CAM_OK);
  }

  Reply PowerForDecode(int32_t on) {
    if (on == 1) return Outcome(camera_.StartDecoding());
    // Values other than 1 mean off. They end decoding only, so a preview that is running stays,
    // and the reply is CAM_OK all the same.
    if (camera_.state() == CamDriverState::kDecoding) camera_.SwitchOff();
    return Answer(CAM_OK);
  }

  Reply SwitchIllumination(int32_t on) {
    CamEventLog(LogEvent::kIllumination, fmt::format(" ({}, {:3}%)", on, settings_.illumination_level));
    return Outcome(camera_.SwitchIllumination(on == 1) ? CAM_OK : CAM_ERR_DEVICE);
  }

  // ---- Captures ----

  Reply CaptureToFile(const CamCaptureFileRequest& request) {
    // The preview is tested before the arguments, so without one even a bad path gives
    // CAM_ERR_NO_PREVIEW.
    if (!camera_.previewing()) return Refusal(CAM_ERR_NO_PREVIEW);
    const os::Path path = os::FieldText(request.path);
    if (!IsPath(path, kLongestCapturePath) || !IsZeroOrOne(request.format) || !IsStillSize(request.size)) {
      return Refusal(CAM_ERR_ARGUMENT);
    }
    // FindFrameSize can be dereferenced because IsStillSize has let the code through.
    return Outcome(captures_.ToFile(path, request.format, *FindFrameSize(request.size)));
  }

  Reply CaptureToFiles(const CamContinuousFileRequest& request) {
    if (!camera_.previewing()) return Refusal(CAM_ERR_NO_PREVIEW);
    const os::Path path = os::FieldText(request.path);
    if (!IsPath(path, kLongestSeriesPath) || !IsZeroOrOne(request.format) ||
        !Within(request.count, kShortestSeries, kLongestSeries) ||
        (request.rate != kFullFrameRate && request.rate != kThirdFrameRate)) {
      return Refusal(CAM_ERR_ARGUMENT);
    }
    // The preview test above has to come first, since size() is null until a preview has been
    // placed.
    if (camera_.window().size()->code != CAM_SIZE_213X160) return Refusal(CAM_ERR_PREVIEW_SIZE);
    return Answer(captures_.ToFiles(path, request.format, request.count, request.rate));
  }

  // The client expects the camera to be off after a capture to memory, whatever became of it.
  Reply RefuseAndEndPreview(int32_t out) {
    // A camera that is on for decoding is left on.
    if (camera_.previewing()) camera_.SwitchOff();
    return Refusal(out);
  }

  Reply CaptureToMemory(const CamMemoryCaptureRequest& request) {
    if (!camera_.on()) return Refusal(CAM_ERR_NO_PREVIEW);
    if (!IsStillSize(request.size) || !IsZeroOrOne(request.format)) return RefuseAndEndPreview(CAM_ERR_ARGUMENT);
    const FrameSize& size = *FindFrameSize(request.size);
    // The capture gets a view of these bytes, so the mapping has to stay open until ToMemory
    // returns.
    const auto mapping = OpenFrameMapping(request, size.pixels() * PixelBytes(request.format));
    if (!mapping) return RefuseAndEndPreview(CAM_ERR_ARGUMENT);
    return Outcome(captures_.ToMemory(mapping->bytes(), request.format, size));
  }

  Reply CaptureForDecode(const CamMemoryCaptureRequest& request) {
    // Here the arguments are tested before the camera, and a refusal leaves the preview running.
    if (request.size != kDecodeSize.code || request.format != CAM_PIXELS_LUMA || !IsZeroOrOne(request.next)) {
      return Refusal(CAM_ERR_ARGUMENT);
    }
    if (!camera_.on()) return Refusal(CAM_ERR_NO_PREVIEW);
    const auto mapping = OpenFrameMapping(request, kDecodeSize.pixels());
    if (!mapping) return Refusal(CAM_ERR_ARGUMENT);
    return Outcome(captures_.ForDecoding(mapping->bytes(), request.next == 1));
  }

  // Taken by value, as this copy goes to Burst and is then written back to the client over its
  // input.
  Reply CaptureBurst(CamBurstRequest request) {
    if (!camera_.on()) return Refusal(CAM_ERR_NO_PREVIEW);
    // Only still exposures are slow enough for the larger size.
    const bool fits_mode = request.still == 1 || (request.still == 0 && request.size == CAM_SIZE_320X240);
    if (!IsBurstSize(request.size) || !fits_mode || !IsZeroOrOne(request.format) ||
        !Within(request.count, 1, kLongestBurst)) {
      return RefuseAndEndPreview(CAM_ERR_ARGUMENT);
    }
    const size_t frame_bytes = FindFrameSize(request.size)->pixels() * PixelBytes(request.format);
    // The count has been checked by now, so a negative one cannot turn into a huge size. Eight
    // frames of 640 by 480 in 24-bit colour come to 921600 * 8 = 7372800 bytes.
    const auto memory = os::BorrowBuffer(request.buffer_token, frame_bytes * request.count);
    if (!memory) {
      CamEventLog(LogEvent::kOutOfMemory);
      return RefuseAndEndPreview(CAM_ERR_MEMORY);
    }
    const int32_t result = captures_.Burst(*memory, request);
    return result == CAM_OK ? AnswerInRecord(request) : Refusal(result);
  }

  // ---- Settings ----

  Reply Get(const Setting& setting) const {
    const int32_t value = settings_.*setting.value;
    return setting.reading == Setting::kInOutWord ? Answer(value) : AnswerInRecord(value);
  }

  Reply Set(const Setting& setting) {
    const auto value = request_.Input<int32_t>();
    if (!value) return Refusal(CAM_ERR_ARGUMENT);
    // Only a missing value fails the call. One out of range gives a successful call with the error
    // in the out word.
    if (!Within(*value, setting.least, setting.most)) return Answer(CAM_ERR_ARGUMENT);
    if (!setting.apply(camera_, *value)) return Answer(CAM_ERR_DEVICE);
    // Stored only after the sensor has taken it, so after a failure Get still returns the former
    // value.
    settings_.*setting.value = *value;
    return Answer(CAM_OK);
  }

  Reply SetImageSettings(CamImageSettings jpeg) {
    // Quality has to be one of the four listed steps, so 80 is refused although it lies between
    // two of them.
    if (std::ranges::count(kJpegQualities, jpeg.quality) == 0 || !Within(jpeg.variant, 1, kJpegVariants)) {
      return Answer(CAM_ERR_ARGUMENT);
    }
    settings_.jpeg = jpeg;
    return Answer(CAM_OK);
  }

  Reply GetDigitalFlash() const {
    return AnswerInRecord(
        CamDigitalFlashSettings{settings_.image_process_mode, settings_.flash_count, settings_.flash_still});
  }

  Reply SetDigitalFlash(const CamDigitalFlashRequest& request) {
    const auto [mode, count, still] = request.settings;
    // Other modes than this one switch the flash off. Count and still are then neither checked nor
    // stored, so the former ones remain for GetDigitalFlash.
    const bool on = mode == kDigitalFlashOn;
    CamEventLog(LogEvent::kDigitalFlashMode, fmt::format(" ({})", mode));
    if (on && !(Within(count, 1, kLongestBurst) && IsZeroOrOne(still))) return Answer(CAM_ERR_ARGUMENT);
    if (!WhileOn<sensorio_CAMSetImageProcessMode>(camera_, on)) return Answer(CAM_ERR_DEVICE);
    // The same field as in the image process mode setting, so either request changes what the
    // other one's get returns.
    settings_.image_process_mode = on;
    if (on) {
      settings_.flash_count = count;
      settings_.flash_still = still;
    }
    return Answer(CAM_OK);
  }

  // ---- For maintenance ----

  Reply ReadRegister(const CamRegisterRequest& request) {
    if (!camera_.on()) return Refusal(CAM_ERR_DEVICE);
    // One byte of the client's own memory, into which the register is read directly.
    const auto value = os::BorrowBuffer(request.value_token, 1);
    if (!value) return Refusal(CAM_ERR_ARGUMENT);
    return Outcome(sensorio_ReadRegister(request.device, request.number, value->data()) ? CAM_OK : CAM_ERR_DEVICE);
  }

  Reply WriteRegister(const CamRegisterRequest& request) {
    if (!camera_.on()) return Refusal(CAM_ERR_NO_PREVIEW);
    return Outcome(sensorio_WriteRegister(request.device, request.number, request.value) ? CAM_OK : CAM_ERR_DEVICE);
  }

  Reply GetHardwareVersion() const {
    // Zeroed first, because the record is copied to the client even if the call reports a failure,
    // which goes in the out word.
    CamVersionRecord version{};
    const int32_t result = sensorio_GetDriverVersion(&version);
    return AnswerInRecord(version, result);
  }

  const os::ControlRequest& request_;
  CameraState& camera_;
  CamSettings& settings_;
  Captures& captures_;
};

}  // namespace

std::optional<Reply> HandleRequest(const os::ControlRequest& request, CameraState& camera, Captures& captures) {
  return Handler(request, camera, captures).Handle();
}

}  // namespace camera
