/*
 * Passes imager calls on to CodeSnap.dll, which is loaded when this library is attached and
 * dropped when it is detached. Each wrapper hands its arguments to Forward, which looks up the
 * export with the wrapper's own name and calls it, or answers IMG_ERR_NOT_AVAILABLE when there is
 * none. IMGGetDecodeMode is the exception: it is answered here from the user's registry and works
 * without the imager library.
 */
#include "snaphal.h"

#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace {

constexpr auto kImagerKey = os::CurrentUser(u"Software\\VANTO\\Imager");
// The largest stored count that IMGGetDecodeMode accepts: 10 passes, 11 gives
// IMG_ERR_BAD_PARAMETER.
constexpr uint32_t kMostReads = 10;

// Empty before Attach, after Detach, and whenever the load failed; Forward checks for that on each
// call.
std::optional<os::Library> imager_library;

// True even when the imager library does not load, so that programs linked to this one still start
// and learn of the lack from the result of their calls.
bool Attach() {
  if (auto library = os::Library::Load(u"CodeSnap.dll")) imager_library = *std::move(library);
  return true;
}

// Forward keeps no function pointers between calls, so nothing else has to be cleared here.
void Detach() { imager_library.reset(); }

// Calls the imager library's export of that name, which has the type of ours.
template <typename Function, typename... Arguments>
int32_t Forward(Function& /*ours*/, const char* name, Arguments... arguments) {
  // The unused first parameter is there for its type: Function is deduced from it, so the found
  // export is called with exactly the signature that our header declares. IMGSetLED, for instance,
  // passes itself and looks up "IMGSetLED" as a function taking one int32_t.
  Function* theirs = imager_library ? imager_library->Find<Function>(name) : nullptr;
  // Pointers are handed through as they are, so without the export the caller's outputs stay
  // untouched.
  return theirs ? theirs(arguments...) : IMG_ERR_NOT_AVAILABLE;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

// This goes through our own IMGInit, so the export looked up is "IMGInit"; the imager library
// needs none called "IMGConnect".
int32_t IMGConnect() { return IMGInit(); }
int32_t IMGDisconnect() { return IMGDeinit(); }

int32_t IMGGetDecodeMode(int32_t* mode, int32_t* count, char16_t* /*reserved*/) {
  if (!mode || !count) return IMG_ERR_ARGUMENT;
  // A value that cannot be read counts as the default, so a user without the key gets
  // IMG_MODE_SINGLE and a count of 1.
  const uint32_t stored_mode = os::ReadDword(kImagerKey, u"DecodeMode").value_or(IMG_MODE_SINGLE);
  const uint32_t stored_count = os::ReadDword(kImagerKey, u"DecodeCount").value_or(1);
  // Both values are checked before either output is written, so a refused call changes neither.
  // The comparison is unsigned: a stored 0xFFFFFFFF is refused here and never reaches the caller
  // as -1.
  if (stored_mode > IMG_MODE_MULTIPLE || stored_count < 1 || stored_count > kMostReads) return IMG_ERR_BAD_PARAMETER;
  *mode = static_cast<int32_t>(stored_mode);
  *count = static_cast<int32_t>(stored_count);
  return IMG_OK;
}

// __func__ is the name of the enclosing function, so a wrapper's name must match the export letter
// for letter, and __func__ must be used directly in the wrapper, not inside a lambda.
int32_t IMGInit() { return Forward(IMGInit, __func__); }
int32_t IMGDeinit() { return Forward(IMGDeinit, __func__); }
// The output pointers and the callback are not checked here; what a null means is for the imager
// library to decide.
int32_t IMGWaitForDecode(uint32_t timeout_ms, char16_t* text, char16_t* code_id, char16_t* symbology,
                         char16_t* modifier, uint32_t* length, IMGDecodeCallback callback) {
  return Forward(IMGWaitForDecode, __func__, timeout_ms, text, code_id, symbology, modifier, length, callback);
}
// The result goes out as bytes instead of UTF-16 text, which gives this export a type of its own.
int32_t IMGWaitForDecodeRaw(uint32_t timeout_ms, uint8_t* bytes, char16_t* code_id, char16_t* symbology,
                            char16_t* modifier, uint32_t* length, IMGDecodeCallback callback) {
  return Forward(IMGWaitForDecodeRaw, __func__, timeout_ms, bytes, code_id, symbology, modifier, length, callback);
}
// Forward takes no lock, so this call is not held up here by an IMGWaitForDecode still running on
// another thread.
int32_t IMGStopDecode() { return Forward(IMGStopDecode, __func__); }
// The image comes without a byte count: width, height and bits_per_pixel are all that tell the
// library how much there is to read.
int32_t IMGDecodeImage(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, char16_t* text,
                       char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length) {
  return Forward(IMGDecodeImage, __func__, image, width, height, bits_per_pixel, text, code_id, symbology, modifier,
                 length);
}
int32_t IMGDecodeImageRaw(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, uint8_t* bytes,
                          char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length) {
  return Forward(IMGDecodeImageRaw, __func__, image, width, height, bits_per_pixel, bytes, code_id, symbology, modifier,
                 length);
}
// The QR, DataMatrix and PDF417 pairs have the same signatures. SnapSetup relies on that when it
// keeps all three in one table typed after the QR pair.
int32_t IMGGetQR(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Forward(IMGGetQR, __func__, enable, minimum, maximum);
}
int32_t IMGSetQR(int32_t enable, int32_t minimum, int32_t maximum) {
  return Forward(IMGSetQR, __func__, enable, minimum, maximum);
}
int32_t IMGGetDataMatrix(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Forward(IMGGetDataMatrix, __func__, enable, minimum, maximum);
}
int32_t IMGSetDataMatrix(int32_t enable, int32_t minimum, int32_t maximum) {
  return Forward(IMGSetDataMatrix, __func__, enable, minimum, maximum);
}
int32_t IMGGetPDF417(int32_t* enable, int32_t* minimum, int32_t* maximum) {
  return Forward(IMGGetPDF417, __func__, enable, minimum, maximum);
}
int32_t IMGSetPDF417(int32_t enable, int32_t minimum, int32_t maximum) {
  return Forward(IMGSetPDF417, __func__, enable, minimum, maximum);
}
int32_t IMGGetBrightnessInverse(int32_t* inverse) { return Forward(IMGGetBrightnessInverse, __func__, inverse); }
int32_t IMGSetBrightnessInverse(int32_t inverse) { return Forward(IMGSetBrightnessInverse, __func__, inverse); }
int32_t IMGGetLED(int32_t* mode) { return Forward(IMGGetLED, __func__, mode); }
int32_t IMGSetLED(int32_t mode) { return Forward(IMGSetLED, __func__, mode); }
int32_t IMGGetBuzzer(int32_t* on) { return Forward(IMGGetBuzzer, __func__, on); }
int32_t IMGSetBuzzer(int32_t on) { return Forward(IMGSetBuzzer, __func__, on); }
int32_t IMGGetVibrator(int32_t* on) { return Forward(IMGGetVibrator, __func__, on); }
int32_t IMGSetVibrator(int32_t on) { return Forward(IMGSetVibrator, __func__, on); }
int32_t IMGGetDeliberation(int32_t* level) { return Forward(IMGGetDeliberation, __func__, level); }
int32_t IMGSetDeliberation(int32_t level) { return Forward(IMGSetDeliberation, __func__, level); }
int32_t IMGGetContrast(int32_t* value) { return Forward(IMGGetContrast, __func__, value); }
int32_t IMGSetContrast(int32_t value) { return Forward(IMGSetContrast, __func__, value); }
int32_t IMGGetBlur(int32_t* value) { return Forward(IMGGetBlur, __func__, value); }
int32_t IMGSetBlur(int32_t value) { return Forward(IMGSetBlur, __func__, value); }
int32_t IMGGetSpill(int32_t* value) { return Forward(IMGGetSpill, __func__, value); }
int32_t IMGSetSpill(int32_t value) { return Forward(IMGSetSpill, __func__, value); }
int32_t IMGGetQrMissingPatterns(int32_t* value) { return Forward(IMGGetQrMissingPatterns, __func__, value); }
int32_t IMGSetQrMissingPatterns(int32_t value) { return Forward(IMGSetQrMissingPatterns, __func__, value); }
int32_t IMGGetQrNoFormatInfo(int32_t* value) { return Forward(IMGGetQrNoFormatInfo, __func__, value); }
int32_t IMGSetQrNoFormatInfo(int32_t value) { return Forward(IMGSetQrNoFormatInfo, __func__, value); }
int32_t IMGGetCheckQrPadding(int32_t* value) { return Forward(IMGGetCheckQrPadding, __func__, value); }
int32_t IMGSetCheckQrPadding(int32_t value) { return Forward(IMGSetCheckQrPadding, __func__, value); }
int32_t IMGGetDecodeStepSize(int32_t* camera_step, int32_t* image_step) {
  return Forward(IMGGetDecodeStepSize, __func__, camera_step, image_step);
}
int32_t IMGSetDecodeStepSize(int32_t camera_step, int32_t image_step) {
  return Forward(IMGSetDecodeStepSize, __func__, camera_step, image_step);
}
int32_t IMGGetFreedBackWaitForDecode(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5) {
  return Forward(IMGGetFreedBackWaitForDecode, __func__, f0, f1, f2, f3, f4, f5);
}
// The six values differ only in position, so the compiler cannot notice a swap; keep the order of
// the header.
int32_t IMGSetFreedBackWaitForDecode(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5) {
  return Forward(IMGSetFreedBackWaitForDecode, __func__, f0, f1, f2, f3, f4, f5);
}
int32_t IMGGetFreedBackDecodeImage(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5) {
  return Forward(IMGGetFreedBackDecodeImage, __func__, f0, f1, f2, f3, f4, f5);
}
int32_t IMGSetFreedBackDecodeImage(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5) {
  return Forward(IMGSetFreedBackDecodeImage, __func__, f0, f1, f2, f3, f4, f5);
}
// The library gets the caller's own record, so both sides must agree on the layout of
// IMGImageRecord.
int32_t IMGGetFreeBackTestsResult(IMGImageRecord* record) {
  return Forward(IMGGetFreeBackTestsResult, __func__, record);
}
int32_t IMGStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size, int32_t markers) {
  return Forward(IMGStartPreview, __func__, window, x, y, size, markers);
}
int32_t IMGStopPreview() { return Forward(IMGStopPreview, __func__); }
int32_t IMGGetDecodePreview(int32_t* on, uint32_t* window, int32_t* x, int32_t* y, int32_t* size) {
  return Forward(IMGGetDecodePreview, __func__, on, window, x, y, size);
}
int32_t IMGSetDecodePreview(int32_t on, uint32_t window, int32_t x, int32_t y, int32_t size) {
  return Forward(IMGSetDecodePreview, __func__, on, window, x, y, size);
}
// No buffer size is passed along, so the caller must provide room for the longest text.
int32_t IMGGetRevision(char16_t* text) { return Forward(IMGGetRevision, __func__, text); }
int32_t IMGGetPrintWeight(int32_t* weight) { return Forward(IMGGetPrintWeight, __func__, weight); }
int32_t IMGSetPrintWeight(int32_t weight) { return Forward(IMGSetPrintWeight, __func__, weight); }
// SnapSetup loads its settings file with this, and saves them to a draft with the function below.
int32_t IMGLoadConfigFile(const char16_t* path) { return Forward(IMGLoadConfigFile, __func__, path); }
int32_t IMGSaveConfigFile(const char16_t* path) { return Forward(IMGSaveConfigFile, __func__, path); }
