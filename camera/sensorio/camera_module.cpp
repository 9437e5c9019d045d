#include "camera/sensorio/camera_module.h"

#include "camera/sensorio/sensor_registers.h"

namespace camera {
namespace {

struct SizeSource {
  SizeTables SensorTables::*tables;
  std::string_view wrong_size_line;
};

constexpr SizeSource kPreviewSizes{&SensorTables::preview_sizes, "Excep@[HW] SetCamImageSize Preview Size error!!\r\n"};
constexpr SizeSource kStillSizes{&SensorTables::still_sizes,
                                 "Excep@[SNX] SetCamImageSize Single Capture Size error!!\r\n"};
constexpr SizeSource kDecodeSizes{&SensorTables::decode_sizes, "Excep@[SNX] SetCamImageSize Decode Size error!!\r\n"};

struct Picture {
  PixelStream stream;
  RegisterList SensorTables::*list;
  RegisterList SensorTables::*flash_list;
  int error_number;
};

constexpr Picture kMoving{PixelStream::kRgb565, &SensorTables::preview, &SensorTables::flash_preview, 1};
constexpr Picture kSymbol{PixelStream::kLuminance, &SensorTables::decode, &SensorTables::decode, 3};
constexpr Picture kPhoto{PixelStream::kYuv422, &SensorTables::still, &SensorTables::flash_still, 5};

struct CaptureMode {
  int32_t type;
  const Picture& picture;
  const SizeSource& sizes;
  bool burst = false;
};

constexpr CaptureMode kCaptureModes[] = {
    {SENSORIO_PREVIEW, kMoving, kPreviewSizes},
    {SENSORIO_SERIES, kMoving, kPreviewSizes},
    {SENSORIO_DECODE, kSymbol, kDecodeSizes},
    {SENSORIO_STILL, kPhoto, kStillSizes},
    {SENSORIO_STILL_BURST, kPhoto, kStillSizes, /*burst=*/true},
    {SENSORIO_VIDEO_BURST, kPhoto, kPreviewSizes, /*burst=*/true},
};

const CaptureMode* FindCaptureMode(int32_t type) {
  for (const CaptureMode& mode : kCaptureModes) {
    if (mode.type == type) return &mode;
  }
  return nullptr;
}

template <typename Resource>
Resource Expect(Resource resource, LogEvent when_missing) {
  if (!resource) CamEventLog(when_missing);
  return resource;
}

}  // namespace

std::unique_ptr<CameraModule> CameraModule::Create() {
  auto tables = Expect(SensorTables::Load(), LogEvent::kRegistryFailed);
  const auto hardware = Expect(Hardware::Map(), LogEvent::kInitFailed);
  if (hardware) hardware->SetBusBusy(false);
  const auto memory = Expect(CapturePort::MapPictureMemory(), LogEvent::kInitFailed);
  auto vsync = Expect(VsyncLine::Bind(), LogEvent::kInitFailed);
  const auto priority = Expect(os::ReadDword(kSensorIoKey, u"VsyncPriority"), LogEvent::kRegistryFailed);

  if (tables && hardware && memory && vsync && priority) {
    auto module = std::make_unique<CameraModule>(*hardware, *memory, *std::move(tables), std::move(vsync));
    if (Expect(module->receiver_.StartThread(static_cast<int>(*priority)), LogEvent::kInitFailed)) return module;
  }
  SensorLine("sensorio_InitDll Error");
  // Even without a camera the LED must not be left to chance.
  if (hardware) Illumination(*hardware).Switch(false);
  return nullptr;
}

CameraModule::CameraModule(Hardware hardware, os::Region picture_memory, SensorTables tables,
                           std::unique_ptr<VsyncLine> vsync)
    : hardware_(std::move(hardware)),
      sensor_(hardware_.i2c, std::move(tables)),
      port_(hardware_, std::move(picture_memory)),
      illumination_(hardware_),
      receiver_(hardware_, port_, sensor_, resume_, std::move(vsync)) {}

CameraModule::~CameraModule() {
  receiver_.EndThread();
  TurnOff();
}

void CameraModule::InitHardware() {
  hardware_.Connect();
  port_.Initialise();
}

bool CameraModule::TurnOn() {
  hardware_.PowerOn();
  if (sensor_.StartUp()) return true;
  if (!resume_.Take("sensorio_TurnOnCamera Resume")) TurnOff();
  return false;
}

void CameraModule::TurnOff() {
  receiver_.Abandon();
  hardware_.PowerOff();
}

bool CameraModule::SetCaptureMode(int32_t type, int32_t size_code, int32_t zoom, int32_t count, bool digital_flash) {
  constexpr std::string_view kName = "sensorio_SetCaptureMode";
  const CaptureMode* mode = FindCaptureMode(type);
  if (!mode) return Fail(kName, "internal error 7!!");
  const Picture& picture = mode->picture;

  if (!sensor_.SetOutput(picture.stream == PixelStream::kRgb565)) {
    return Fail(kName, fmt::format("internal error {}!!", picture.error_number), 1);
  }
  port_.SetStream(picture.stream);

  const FrameSize* size = FindFrameSize(size_code);
  if (!SetImageSize(type, size, zoom)) return Fail(kName, "SetCamImageSize error!!", 2);
  port_.SetSize(*size);

  if (!receiver_.Prepare(type, *size, picture.stream, count)) {
    SensorLine("SetDMADescriptor SetDMADescriptorEach {} FALSE",
               picture.stream == PixelStream::kLuminance ? "Y" : "NORMAL");
    return Fail(kName, "SetDMADescriptor call error!!");
  }

  if (mode->burst) sensor_.MeasureColourGains();
  const bool exposure_set = !(mode->burst && digital_flash) || sensor_.ShareExposure(count);
  if (!exposure_set || !sensor_.Apply(sensor_.tables().*(digital_flash ? picture.flash_list : picture.list))) {
    return Fail(kName, "SetCamOtherSettings error!!", 3);
  }
  return !IsStillType(type) || Report(kName, sensor_.CloseShutterIfReleased(), 3);
}

bool CameraModule::SetImageSize(int32_t type, const FrameSize* size, int32_t zoom) {
  const CaptureMode* mode = FindCaptureMode(type);
  if (!mode) return Fail("SetCamImageSize", "Mode error!!");
  const SizeTables& tables = sensor_.tables().*mode->sizes.tables;
  if (!size || tables[SizeIndex(*size)].empty()) {
    os::DebugWrite(mode->sizes.wrong_size_line);
    return false;
  }
  if (!sensor_.SetSize(tables[SizeIndex(*size)], zoom)) return false;
  if (type == SENSORIO_PREVIEW) receiver_.SetPreviewZoom(*size, zoom);
  return true;
}

bool CameraModule::SetDigitalZoom(int32_t type, int32_t size_code, int32_t zoom) {
  const bool was_running = receiver_.Pause();
  if (!SetImageSize(type, FindFrameSize(size_code), zoom)) {
    return Fail("sensorio_CAMSetDigitalZoom", "SetCamImageSize NG", 1);
  }
  if (was_running) receiver_.Continue();
  return true;
}

bool CameraModule::SetLightMode(int32_t mode) {
  const auto& fixed_modes = sensor_.tables().light_modes;
  if (mode < 0 || mode > std::ssize(fixed_modes)) return Fail("sensorio_SetLightMode", "error");

  const auto write = [&](uint8_t number, uint8_t value, int error_number) {
    return sensor_.bus().Write(number, value) ||
           Fail("sensorio_CAMSetLightMode", fmt::format("sensorio_WriteRegister error {}", error_number), error_number);
  };
  const bool was_running = receiver_.Pause();
  const bool written = mode == 0 ? write(reg::kWhiteBalance, reg::kAutomaticBalance, 1)
                                 : write(reg::kRedGain, fixed_modes[mode - 1].red, 2) &&
                                       write(reg::kBlueGain, fixed_modes[mode - 1].blue, 3) &&
                                       write(reg::kWhiteBalance, reg::kFixedBalance, 4);
  if (written && was_running) receiver_.Continue();
  return written;
}

bool CameraModule::SetIris(int32_t iris) { return Report("sensorio_CAMSetIris", sensor_.SetIris(iris), 1); }

bool CameraModule::SetFlickerMode(int32_t mode) {
  return Report("sensorio_CAMSetFlickerMode", sensor_.SetFlickerMode(mode), 1);
}

bool CameraModule::SetSensitivity(int32_t level) {
  if (sensor_.SetSensitivity(level)) return true;
  SensorLine("sensorio_CAMSetSensitivity sensorio_WriteRegister error");
  resume_.Take("sensorio_CAMSetSensitivity Resume");
  return false;
}

bool CameraModule::SetImageProcessMode(bool digital_flash) {
  return sensor_.Apply(digital_flash ? sensor_.tables().flash_preview : sensor_.tables().preview);
}

bool CameraModule::Report(std::string_view function, Sensor::Outcome outcome, int first_resume_number) {
  switch (outcome) {
    case Sensor::Outcome::kReadFailed: return Fail(function, "sensorio_ReadRegister error", first_resume_number);
    case Sensor::Outcome::kWriteFailed: return Fail(function, "sensorio_WriteRegister error", first_resume_number + 1);
    case Sensor::Outcome::kDone: break;
  }
  return true;
}

bool CameraModule::Fail(std::string_view function, std::string_view what) {
  SensorLine("{} {}", function, what);
  return false;
}

bool CameraModule::Fail(std::string_view function, std::string_view what, int resume_number) {
  SensorLine("{} {}", function, what);
  resume_.Take(fmt::format("{} Resume {}", function, resume_number));
  return false;
}

}  // namespace camera
