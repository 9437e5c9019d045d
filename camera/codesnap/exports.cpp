#include <algorithm>
#include <new>

#include "camera/codesnap/imager.h"
#include "codesnap.h"

namespace {

using namespace codesnap;

constexpr char16_t kRevision[] = u" Revision : 1.1.1.0 ";
constexpr size_t kFeedbackFlags = 6;

std::unique_ptr<Imager> imager;

template <typename Action>
int32_t WithImager(Action action) try {
  return imager ? action() : IMG_ERR_NOT_INITIALISED;
} catch (const std::bad_alloc&) {
  return IMG_ERR_MEMORY;
}

template <typename Method, typename... Arguments>
int32_t Call(Method method, Arguments... arguments) {
  return WithImager([&] { return (*imager.*method)(arguments...); });
}

int32_t Give(int32_t* to, int32_t value) {
  if (!to) return IMG_ERR_ARGUMENT;
  *to = value;
  return IMG_OK;
}

int32_t GetSetting(int32_t Settings::*setting, int32_t* value) {
  return imager ? Give(value, imager->settings().*setting) : IMG_ERR_NOT_INITIALISED;
}

int32_t SetSetting(int32_t Settings::*setting, int32_t value, int32_t most) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  if (value < 0 || value > most) return IMG_ERR_ARGUMENT;
  imager->settings().*setting = value;
  return IMG_OK;
}

int32_t GetParameter(Parameter which, int32_t* value) {
  return imager ? Give(value, imager->decoder().parameter(which)) : IMG_ERR_NOT_INITIALISED;
}

int32_t SetParameter(Parameter which, int32_t value) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  return imager->decoder().SetParameter(which, value) ? IMG_OK : IMG_ERR_ARGUMENT;
}

using WhichStepping = Stepping& (Imager::*)();

int32_t GetFeedback(WhichStepping which, std::array<int32_t*, kFeedbackFlags> flags) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  if (std::ranges::count(flags, nullptr) != 0) return IMG_ERR_ARGUMENT;
  for (size_t k = 0; k < flags.size(); ++k)
    *flags[k] = static_cast<int32_t>((*imager.*which)().feedback_flags & 1U << k);
  return IMG_OK;
}

int32_t SetFeedback(WhichStepping which, std::array<int32_t, kFeedbackFlags> flags) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  uint32_t word = 0;
  for (size_t k = 0; k < flags.size(); ++k) word |= flags[k] != 0 ? 1U << k : 0;
  (*imager.*which)().feedback_flags = word;
  return IMG_OK;
}

}  // namespace

int32_t IMGInit() try { return imager ? IMG_ERR_IN_USE : Imager::Create(imager); } catch (const std::bad_alloc&) {
  return IMG_ERR_MEMORY;
}

int32_t IMGDeinit() { return std::exchange(imager, nullptr) ? IMG_OK : IMG_ERR_NOT_INITIALISED; }

// ---- Reading ----

int32_t IMGWaitForDecode(uint32_t timeout_ms, char16_t* text, char16_t* code_id, char16_t* symbology,
                         char16_t* modifier, uint32_t* length, IMGDecodeCallback callback) {
  return Call(&Imager::ReadFromCamera, timeout_ms, Outputs{text, code_id, symbology, modifier, length}, callback);
}

int32_t IMGWaitForDecodeRaw(uint32_t timeout_ms, uint8_t* bytes, char16_t* code_id, char16_t* symbology,
                            char16_t* modifier, uint32_t* length, IMGDecodeCallback callback) {
  return Call(&Imager::ReadFromCamera, timeout_ms, Outputs{bytes, code_id, symbology, modifier, length}, callback);
}

int32_t IMGStopDecode() {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  imager->StopReading();
  return IMG_OK;
}

int32_t IMGDecodeImage(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, char16_t* text,
                       char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length) {
  return Call(&Imager::ReadFromImage, image, width, height, bits_per_pixel,
              Outputs{text, code_id, symbology, modifier, length});
}

int32_t IMGDecodeImageRaw(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, uint8_t* bytes,
                          char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length) {
  return Call(&Imager::ReadFromImage, image, width, height, bits_per_pixel,
              Outputs{bytes, code_id, symbology, modifier, length});
}

int32_t IMGGetFreeBackTestsResult(IMGImageRecord* record) {
  if (!record) return IMG_ERR_ARGUMENT;
  *record = imager ? imager->decoder().last_image() : IMGImageRecord{};
  return IMG_OK;
}

// ---- Symbologies ----

int32_t IMGGetQR(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Call(&Imager::GetSymbology, kQrCode, enable, minimum, maximum);
}
int32_t IMGSetQR(int32_t enable, int32_t minimum, int32_t maximum) {
  return Call(&Imager::SetSymbology, kQrCode, SymbologySettings{enable, minimum, maximum});
}
int32_t IMGGetDataMatrix(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Call(&Imager::GetSymbology, kDataMatrix, enable, minimum, maximum);
}
int32_t IMGSetDataMatrix(int32_t enable, int32_t minimum, int32_t maximum) {
  return Call(&Imager::SetSymbology, kDataMatrix, SymbologySettings{enable, minimum, maximum});
}
int32_t IMGGetPDF417(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Call(&Imager::GetSymbology, kPdf417, enable, minimum, maximum);
}
int32_t IMGSetPDF417(int32_t enable, int32_t minimum, int32_t maximum) {
  return Call(&Imager::SetSymbology, kPdf417, SymbologySettings{enable, minimum, maximum});
}

int32_t IMGGetBrightnessInverse(int32_t* inverse) {
  return imager ? Give(inverse, imager->inverse()) : IMG_ERR_NOT_INITIALISED;
}

int32_t IMGSetBrightnessInverse(int32_t inverse) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  imager->SetInverse(inverse);
  return IMG_OK;
}

// ---- Indicators and deliberation ----

int32_t IMGGetLED(int32_t* mode) { return GetSetting(&Settings::led, mode); }
int32_t IMGSetLED(int32_t mode) { return SetSetting(&Settings::led, mode, kLedOnReadAndFailure); }
int32_t IMGGetBuzzer(int32_t* on) { return GetSetting(&Settings::buzzer, on); }
int32_t IMGSetBuzzer(int32_t on) { return SetSetting(&Settings::buzzer, on, 1); }
int32_t IMGGetVibrator(int32_t* on) { return GetSetting(&Settings::vibrator, on); }
int32_t IMGSetVibrator(int32_t on) { return SetSetting(&Settings::vibrator, on, 1); }
int32_t IMGGetDeliberation(int32_t* level) { return GetSetting(&Settings::deliberation, level); }
int32_t IMGSetDeliberation(int32_t level) { return SetSetting(&Settings::deliberation, level, kMostDeliberation); }

int32_t IMGLoadConfigFile(const char16_t* path) { return Call(&Imager::LoadSettings, path); }
int32_t IMGSaveConfigFile(const char16_t* path) { return Call(&Imager::SaveSettings, path); }

// ---- The decoder's tuning ----

int32_t IMGGetContrast(int32_t* value) { return GetParameter(kContrast, value); }
int32_t IMGSetContrast(int32_t value) { return SetParameter(kContrast, value); }
int32_t IMGGetBlur(int32_t* value) { return GetParameter(kBlur, value); }
int32_t IMGSetBlur(int32_t value) { return SetParameter(kBlur, value); }
int32_t IMGGetSpill(int32_t* value) { return GetParameter(kSpill, value); }
int32_t IMGSetSpill(int32_t value) { return SetParameter(kSpill, value); }
int32_t IMGGetQrMissingPatterns(int32_t* value) { return GetParameter(kMissingPatterns, value); }
int32_t IMGSetQrMissingPatterns(int32_t value) { return SetParameter(kMissingPatterns, value); }
int32_t IMGGetQrNoFormatInfo(int32_t* value) { return GetParameter(kNoFormatInfo, value); }
int32_t IMGSetQrNoFormatInfo(int32_t value) { return SetParameter(kNoFormatInfo, value); }
int32_t IMGGetCheckQrPadding(int32_t* value) { return GetParameter(kPadding, value); }
int32_t IMGSetCheckQrPadding(int32_t value) { return SetParameter(kPadding, value); }

int32_t IMGGetDecodeStepSize(int32_t* camera_step, int32_t* image_step) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  if (!camera_step || !image_step) return IMG_ERR_ARGUMENT;
  *camera_step = imager->camera_stepping().step_size;
  *image_step = imager->image_stepping().step_size;
  return IMG_OK;
}

int32_t IMGSetDecodeStepSize(int32_t camera_step, int32_t image_step) {
  if (!imager) return IMG_ERR_NOT_INITIALISED;
  imager->camera_stepping().step_size = camera_step;
  imager->image_stepping().step_size = image_step;
  return IMG_OK;
}

int32_t IMGGetFreedBackWaitForDecode(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5) {
  return GetFeedback(&Imager::camera_stepping, {f0, f1, f2, f3, f4, f5});
}
int32_t IMGSetFreedBackWaitForDecode(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5) {
  return SetFeedback(&Imager::camera_stepping, {f0, f1, f2, f3, f4, f5});
}
int32_t IMGGetFreedBackDecodeImage(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5) {
  return GetFeedback(&Imager::image_stepping, {f0, f1, f2, f3, f4, f5});
}
int32_t IMGSetFreedBackDecodeImage(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5) {
  return SetFeedback(&Imager::image_stepping, {f0, f1, f2, f3, f4, f5});
}

int32_t IMGGetPrintWeight(int32_t* weight) { return weight ? IMG_OK : IMG_ERR_ARGUMENT; }
int32_t IMGSetPrintWeight(int32_t /*weight*/) { return imager ? IMG_OK : IMG_ERR_NOT_INITIALISED; }

int32_t IMGGetRevision(char16_t* text) {
  if (!text) return IMG_ERR_ARGUMENT;
  std::ranges::copy(kRevision, text);
  return IMG_OK;
}

// ---- Previews ----

int32_t IMGStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size, int32_t markers) {
  return Call(&Imager::StartPreview, camera::CamPreviewRequest{window, x, y, size}, markers);
}

int32_t IMGStopPreview() {
  if (imager) imager->NotePreviewStopped();
  return CAMSetPreviewMode(0, 0) == CAM_OK && CAMStopPreview() == CAM_OK ? IMG_OK : IMG_ERR_CAMERA;
}

int32_t IMGGetDecodePreview(int32_t* on, uint32_t* /*window*/, int32_t* x, int32_t* y, int32_t* size) {
  return Call(&Imager::GetDecodePreview, on, x, y, size);
}

int32_t IMGSetDecodePreview(int32_t on, uint32_t window, int32_t x, int32_t y, int32_t size) {
  return Call(&Imager::SetDecodePreview, on, camera::CamPreviewRequest{window, x, y, size});
}
