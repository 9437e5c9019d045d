// Each export finds its row of the name table by its own name.
#include "laser/scanhal/back_end.h"
#include "laser/scanhal/conversions.h"
#include "laser/scanhal/factory_settings.h"
#include "scanhal.h"

using namespace scanhal;

// LoadBackEnd succeeds even with no library behind it, so this library still loads and its exports
// can answer OBR_NOT_SUPPORTED. Entries are built anew for each call, so no function pointer is
// kept here past FreeBackEnd.
const os::LibraryEntries os::kLibraryEntries{.attach = LoadBackEnd, .detach = FreeBackEnd};

// __func__ is the name of the enclosing function, here OBROpen, so renaming an export changes the
// row it looks up, and moving the line into a helper would look up the helper. A word with an RSS
// bit is refused on old models; the swap to 0xFFF is made only for OBRSetScanningCode.
int32_t OBROpen(uint32_t window, uint32_t option_word) {
  return Entry(__func__).RefusedIf(LacksCodes(option_word))(window, option_word);
}
int32_t OBRClose() { return Entry(__func__)(); }
int32_t OBRStartScanning(int32_t mode) { return Entry(__func__)(mode); }
int32_t OBRStopScanning() { return Entry(__func__)(); }

// The pointers go on as they are. When the back end lacks the function nothing is written to them,
// so a caller must look at the result before reading data, code or length.
int32_t OBRGets(uint8_t* data, int32_t* code, int32_t* length) { return Entry(__func__)(data, code, length); }
int32_t OBRGetc(int32_t* code) { return Entry(__func__)(code); }
int32_t OBRGetStatus(int32_t* bytes, int32_t* reads) { return Entry(__func__)(bytes, reads); }
int32_t OBRClearBuff() { return Entry(__func__)(); }
int32_t OBRGetLastEventStatus(int32_t* status) { return Entry(__func__)(status); }

// The pointer becomes a reference at once, so it must point to a real block. ReadBlock replaces
// that block even when the back end reports a failure; only a missing function leaves it as it
// was.
int32_t OBRGetAllOptions(OBROptionBlock* options) { return ReadBlock(Entry(__func__), *options); }
// The back end gets the address of a trimmed copy that lives only until the call returns. The
// caller's block is not changed.
int32_t OBRSetAllOptions(const OBROptionBlock* options) { return WriteBlock(Entry(__func__), *options); }
int32_t OBRSetDefaultSymbology() { return Entry(__func__)(); }
// Has no Entry here, because RestoreFactorySettings looks up the back end's function itself and
// falls back on the setters below when there is none. It spells the export name out, since
// __func__ would give the helper's name there.
int32_t OBRSetDefaultSymbologyEx() { return RestoreFactorySettings(); }

int32_t OBRLoadConfigFile() { return Entry(__func__)(); }
int32_t OBRSaveConfigFile() { return Entry(__func__)(); }

// On old models an answer of 0xFFF becomes OBR_ALL_CODES, so callers can compare with one value on
// either kind of model.
int32_t OBRGetScanningCode(int32_t* value) { return GetScanningCode(Entry(__func__), *value); }
// Mirrors the getter: OBR_ALL_CODES becomes 0xFFF on old models before the check for RSS codes.
// Any other value with an RSS bit is not swapped and gets OBR_VALUE_NOT_SUPPORTED there.
int32_t OBRSetScanningCode(int32_t value) { return SetScanningCode(Entry(__func__), value); }
// The getters mix uint8_t* and int32_t*, and Entry takes the back end's parameter types from the
// arguments. A type changed here changes the call itself, with no error from the cast.
int32_t OBRGetScanningType(uint8_t* value) { return Entry(__func__)(value); }
// Only the low byte is judged, on every model: 0 and 1 pass, 2 is refused, -1 is refused as 255,
// and 0x100 passes as 0. What passes is handed on whole, not cut to its byte.
int32_t OBRSetScanningType(int32_t value) { return Entry(__func__).RefusedIf(LacksReadMode(value))(value); }
int32_t OBRGetGainControl(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetGainControl(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetBuzzer(uint8_t* value) { return Entry(__func__)(value); }
int32_t OBRSetBuzzer(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetLED(uint8_t* value) { return Entry(__func__)(value); }
int32_t OBRSetLED(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetBuffType(uint8_t* value) { return Entry(__func__)(value); }
// Old models refuse OBR_TO_KEYBOARD. The test compares the low byte, so higher bits do not hide
// the value.
int32_t OBRSetBuffType(uint32_t value) { return Entry(__func__).RefusedIf(LacksOutput(value))(value); }
int32_t OBRGetSuffixChar(uint8_t* value) { return Entry(__func__)(value); }
int32_t OBRSetSuffixChar(int32_t value) { return Entry(__func__).RefusedIf(LacksSuffix(value))(value); }
int32_t OBRGetMultiStepReading(uint8_t* value) { return Entry(__func__)(value); }
int32_t OBRSetMultiStepReading(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetCheckCounter(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetCheckCounter(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetScanningCounter(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetScanningCounter(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetScanningTimeout(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetScanningTimeout(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetFilter(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetFilter(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetFilterOnTimer(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetFilterOnTimer(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetVibrator(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetVibrator(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetScanningKey(int32_t* value) { return Entry(__func__)(value); }
// Two rules meet here: bit 0x4 is refused on old models, and the up and down keys on every model
// but kQL436, an unknown one included. One such bit refuses the whole mask, so 0x5 sets nothing on
// an old model, not even its bit 0x1.
int32_t OBRSetScanningKey(int32_t value) { return Entry(__func__).RefusedIf(LacksKeys(value))(value); }
int32_t OBRGetSwingAngle(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetSwingAngle(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetFocus(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetFocus(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetDecodeLevel(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetDecodeLevel(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetScanningNotification(int32_t* value, int32_t* message) { return Entry(__func__)(value, message); }
int32_t OBRSetScanningNotification(int32_t value, int32_t message) { return Entry(__func__)(value, message); }
int32_t OBRGetDecodeLearningMode(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetDecodeLearningMode(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetBarWidthAdjustment(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetBarWidthAdjustment(int32_t value) { return Entry(__func__)(value); }
int32_t OBRGetMarginCheckRatio(int32_t* value) { return Entry(__func__)(value); }
int32_t OBRSetMarginCheckRatio(int32_t value) { return Entry(__func__)(value); }

// The first output is 32 bits wide and the five after it are single bytes. The symbology getters
// all share this shape and order, so two byte arguments swapped here would still compile and give
// the caller its minimum as its maximum.
int32_t OBRGetCode39Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetNW7Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetWPCAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                             uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetWPCOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetUPCEAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                              uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetUPCEOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetIDFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetITFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetCode93Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetCode128Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                            uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetMSIOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetIATAOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
// The RSS getters and setters have no model check, unlike the RSS bits of the scanning codes. A
// back end that lacks them answers OBR_NOT_SUPPORTED through the empty Entry.
int32_t OBRGetRSS14Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                          uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetRSSLimitedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                               uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetRSSExpandedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetRSS14StackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                 uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
int32_t OBRGetRSSExpandedStackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                       uint8_t* output_check) {
  return Entry(__func__)(enabled, min, max, format, check, output_check);
}
// Setters take plain 32-bit values where the getters return bytes. RestoreFactorySettings sends a
// minimum of 2, on kQL477 a maximum of 47, then 0 for format and check and 1 for output_check.
int32_t OBRSetCode39Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}
int32_t OBRSetNW7Option(int32_t enable, int32_t min, int32_t max, int32_t format) {
  return Entry(__func__)(enable, min, max, format);
}
// The short forms for WPC and UPC-E leave out lengths and format, and the one for NW-7 leaves out
// the checks; the Ex forms further down carry all six values. Each form is its own function in the
// back end, and neither is built from the other here.
int32_t OBRSetWPCAddonOption(int32_t enable, int32_t check) { return Entry(__func__)(enable, check); }
int32_t OBRSetWPCOption(int32_t enable, int32_t check) { return Entry(__func__)(enable, check); }
int32_t OBRSetUPCEAddonOption(int32_t enable, int32_t check, int32_t output_check) {
  return Entry(__func__)(enable, check, output_check);
}
int32_t OBRSetUPCEOption(int32_t enable, int32_t check, int32_t output_check) {
  return Entry(__func__)(enable, check, output_check);
}
int32_t OBRSetIDFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return Entry(__func__)(enable, min, max, check, output_check);
}
int32_t OBRSetITFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return Entry(__func__)(enable, min, max, check, output_check);
}
int32_t OBRSetMSIOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return Entry(__func__)(enable, min, max, check, output_check);
}
// The fourth value is the check here, but the format in OBRSetRSS14Option. Both are int32_t, so
// the compiler cannot catch a mix-up.
int32_t OBRSetCode93Option(int32_t enable, int32_t min, int32_t max, int32_t check) {
  return Entry(__func__)(enable, min, max, check);
}
int32_t OBRSetIATAOption(int32_t enable, int32_t min, int32_t max, int32_t check) {
  return Entry(__func__)(enable, min, max, check);
}
// Format comes before check and there is no output_check, while the five values of OBRSetITFOption
// end in check and output_check.
int32_t OBRSetCode128Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check) {
  return Entry(__func__)(enable, min, max, format, check);
}
int32_t OBRSetRSSExpandedOption(int32_t enable, int32_t min, int32_t max) { return Entry(__func__)(enable, min, max); }
int32_t OBRSetRSSExpandedStackedOption(int32_t enable, int32_t min, int32_t max) {
  return Entry(__func__)(enable, min, max);
}
int32_t OBRSetRSS14Option(int32_t enable, int32_t min, int32_t max, int32_t format) {
  return Entry(__func__)(enable, min, max, format);
}
int32_t OBRSetRSSLimitedOption(int32_t enable, int32_t min, int32_t max, int32_t format) {
  return Entry(__func__)(enable, min, max, format);
}
int32_t OBRSetRSS14StackedOption(int32_t enable, int32_t min, int32_t max, int32_t format) {
  return Entry(__func__)(enable, min, max, format);
}
int32_t OBRSetWPCAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                               int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}
int32_t OBRSetWPCOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                          int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}
int32_t OBRSetUPCEAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                                int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}
int32_t OBRSetUPCEOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}

int32_t OBRSaveCalibration() { return Entry(__func__)(); }
int32_t OBRSaveLogFile() { return Entry(__func__)(); }

// No size goes along with the pointer, so the caller must provide room for whatever the back end
// writes.
int32_t OBRGetScannerInfo(void* info) { return Entry(__func__)(info); }
int32_t OBRSetNW7OptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                          int32_t output_check) {
  return Entry(__func__)(enable, min, max, format, check, output_check);
}
// The two numbers follow the block in the call, as ReadBlock appends its extra arguments. They
// have no effect on how the block is trimmed.
int32_t OBRGetAvailableOptions(OBROptionBlock* options, int32_t first, int32_t second) {
  return ReadBlock(Entry(__func__), *options, first, second);
}
int32_t OBRSaveConfigFileEx(const OBROptionBlock* options, int32_t argument) {
  return WriteBlock(Entry(__func__), *options, argument);
}
// As with OBRGetAllOptions, a failed load still replaces the caller's block, so keep a copy if the
// old options matter.
int32_t OBRLoadConfigFileEx(OBROptionBlock* options, int32_t argument) {
  return ReadBlock(Entry(__func__), *options, argument);
}
