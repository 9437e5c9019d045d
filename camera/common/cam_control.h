// The control codes of "CAM1:" and their records.
//
// A request's record is its input buffer, and a code that reads something out answers in that same record. The output
// buffer is one int32_t, the OUT word: CAM_OK or a CAM_ERR_ code, unless it says otherwise here.
#pragma once

#include <cstdint>
#include <string_view>

#include "camera.h"
#include "platform/files/path.h"

namespace camera {

inline constexpr std::u16string_view kCameraDevice = u"CAM1:";

// A frame captured to memory reaches the client in the mapping of this name.
inline constexpr std::u16string_view kFrameMapping = u"PhotoHal";

enum class Control : uint32_t {
  kStartPreview = 259,  // CamPreviewRequest
  kStopPreview = 260,
  kCaptureToFile = 261,     // CamCaptureFileRequest
  kGetImageSettings = 262,  // CamImageSettings
  kSetImageSettings = 263,
  kCaptureToFiles = 264,  // CamContinuousFileRequest
  kGetLightMode = 265,    // this, the zoom and the sensitivity are answered in the OUT word
  kSetLightMode = 272,
  kGetDigitalZoom = 273,
  kSetDigitalZoom = 274,
  kGetSensitivity = 275,
  kSetSensitivity = 276,
  kGetIris = 280,
  kSetIris = 281,
  kReadRegister = 529,  // CamRegisterRequest
  kWriteRegister = 530,
  kGetDriverVersion = 531,  // CamVersionRecord; both answer 1
  kGetHardwareVersion = 532,
  kSetImageLog = 533,
  kCaptureToMemory = 536,  // CamMemoryCaptureRequest
  kCaptureForDecode = 537,
  kSetPreviewMode = 538,
  kCaptureBurst = 539,  // CamBurstRequest
  kIlluminationOn = 545,
  kGetIllumination = 546,
  kSetIllumination = 547,
  kPowerForDecode = 548,
  kGetFlickerMode = 549,
  kSetFlickerMode = 550,
  kGetImageProcessMode = 551,
  kSetImageProcessMode = 552,
  kGetDigitalFlash = 553,  // CamDigitalFlashSettings
  kSetDigitalFlash = 554,  // CamDigitalFlashRequest
};

inline constexpr size_t kLongestCapturePath = os::kMaxPath - 1;
// Two digits are added to it.
inline constexpr size_t kLongestSeriesPath = kLongestCapturePath - 2;
inline constexpr int32_t kLongestBurst = 8;
inline constexpr int32_t kDigitalFlashOn = 1;

struct CamPreviewRequest {
  uint32_t window;
  int32_t x;
  int32_t y;
  int32_t size;
};
static_assert(sizeof(CamPreviewRequest) == 16);

struct CamCaptureFileRequest {
  char16_t path[os::kMaxPath];
  int32_t format;
  int32_t size;
};
static_assert(sizeof(CamCaptureFileRequest) == 528);

struct CamContinuousFileRequest {
  int32_t format;
  int32_t count;
  int32_t rate;
  char16_t path[os::kMaxPath];
};
static_assert(sizeof(CamContinuousFileRequest) == 532);

struct CamRegisterRequest {
  int32_t device;
  uint8_t number;
  uint8_t value;  // to be written
  uint16_t padding;
  uint32_t value_token;  // of the byte that receives what was read
};
static_assert(sizeof(CamRegisterRequest) == 12);

static_assert(sizeof(CamVersionRecord) == 172);

struct CamMemoryCaptureRequest {
  uint32_t mapping_size;
  int32_t size;
  int32_t format;
  int32_t next;  // for decoding: the sensor is set up already
};
static_assert(sizeof(CamMemoryCaptureRequest) == 16);

struct CamBurstRequest {
  uint32_t frame_bytes;
  int32_t size;
  int32_t format;
  int32_t count;
  int32_t still;
  CamCaptureInfo info;
  uint32_t buffer_token;  // of room for `count` frames
};
static_assert(sizeof(CamCaptureInfo) == 44 && sizeof(CamBurstRequest) == 68);

struct CamDigitalFlashSettings {
  int32_t mode;
  int32_t count;
  int32_t still;
};

struct CamDigitalFlashRequest {
  CamDigitalFlashSettings settings;
  int32_t reserved;
};
static_assert(sizeof(CamDigitalFlashRequest) == 16);

}  // namespace camera
