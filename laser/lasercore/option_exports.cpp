// The exports that read or change one of the working options.
#include "laser/lasercore/reader.h"
#include "lasercore.h"

using namespace laser;

namespace {

template <typename Field, typename Value>
int32_t Get(Field OBROptionBlock::*field, Value& value) {
  value = static_cast<Value>(Reader().working().options.*field);
  return kDone;
}

int32_t Get(int32_t OBRCustomiseBlock::*field, int32_t& value) {
  value = Reader().working().customise.*field;
  return kDone;
}

template <typename Field>
int32_t Set(Field OBROptionBlock::*field, int32_t value) {
  OBROptionBlock options = Reader().working().options;
  options.*field = static_cast<Field>(value);
  return Reader().SetOptions(options);
}

int32_t Set(int32_t OBRCustomiseBlock::*field, int32_t value) {
  OBRCustomiseBlock customise = Reader().working().customise;
  customise.*field = value;
  return Reader().SetCustomise(customise);
}

int32_t GetSymbology(Symbology symbology, int32_t* enabled, std::array<uint8_t*, kSymbologyFields.size()> values) {
  const OBROptionBlock& options = Reader().working().options;
  *enabled = IsEnabled(options, symbology);
  for (size_t i = 0; i < values.size(); ++i) *values[i] = options.symbologies[symbology].*kSymbologyFields[i];
  return kDone;
}

int32_t SetSymbology(Symbology symbology, int32_t enable, std::array<int32_t, kSymbologyFields.size()> values) {
  if (enable < OBR_DISABLE || enable > OBR_KEEP) return OBR_BAD_ARGUMENT;
  OBROptionBlock options = Reader().working().options;
  if (enable != OBR_KEEP) SetEnabled(options, symbology, enable == OBR_ENABLE);
  for (size_t i = 0; i < values.size(); ++i) {
    options.symbologies[symbology].*kSymbologyFields[i] = static_cast<uint8_t>(values[i]);
  }
  return Reader().SetOptions(options);
}

int32_t GetCustomiseRecord(Symbology symbology, uint8_t* record) {
  os::CopyBytes({record, OBR_CUSTOMISE_RECORD_SIZE}, Reader().working().customise.records[symbology]);
  return kDone;
}

int32_t SetCustomiseRecord(Symbology symbology, const uint8_t* record) {
  OBRCustomiseBlock customise = Reader().working().customise;
  os::CopyBytes(customise.records[symbology], {record, OBR_CUSTOMISE_RECORD_SIZE});
  return Reader().SetCustomise(customise);
}

}  // namespace

int32_t OBRGetScanningCode(int32_t* value) { return Get(&OBROptionBlock::readable_codes, *value); }
int32_t OBRSetScanningCode(int32_t value) { return Set(&OBROptionBlock::readable_codes, value); }
int32_t OBRGetScanningType(uint8_t* value) { return Get(&OBROptionBlock::read_mode, *value); }
int32_t OBRSetScanningType(int32_t value) { return Set(&OBROptionBlock::read_mode, value); }
int32_t OBRGetGainControl(int32_t* value) { return Get(&OBROptionBlock::gain, *value); }
int32_t OBRSetGainControl(int32_t value) { return Set(&OBROptionBlock::gain, value); }
int32_t OBRGetBuzzer(uint8_t* value) { return Get(&OBROptionBlock::buzzer, *value); }
int32_t OBRSetBuzzer(int32_t value) { return Set(&OBROptionBlock::buzzer, value); }
int32_t OBRGetLED(uint8_t* value) { return Get(&OBROptionBlock::led, *value); }
int32_t OBRSetLED(int32_t value) { return Set(&OBROptionBlock::led, value); }
int32_t OBRGetBuffType(uint8_t* value) { return Get(&OBROptionBlock::output, *value); }
int32_t OBRSetBuffType(uint32_t value) { return Reader().SetOutput(value); }
int32_t OBRGetSuffixChar(uint8_t* value) { return Get(&OBROptionBlock::suffix, *value); }
int32_t OBRSetSuffixChar(int32_t value) { return Set(&OBROptionBlock::suffix, value); }
int32_t OBRGetMultiStepReading(uint8_t* value) { return Get(&OBROptionBlock::multi_step, *value); }
int32_t OBRSetMultiStepReading(int32_t value) { return Set(&OBROptionBlock::multi_step, value); }
int32_t OBRGetCheckCounter(int32_t* value) { return Get(&OBROptionBlock::compare_count, *value); }
int32_t OBRSetCheckCounter(int32_t value) { return Set(&OBROptionBlock::compare_count, value); }
int32_t OBRGetScanningCounter(int32_t* value) { return Get(&OBROptionBlock::read_count, *value); }
int32_t OBRSetScanningCounter(int32_t value) { return Set(&OBROptionBlock::read_count, value); }
int32_t OBRGetScanningTimeout(int32_t* value) { return Get(&OBROptionBlock::scan_time, *value); }
int32_t OBRSetScanningTimeout(int32_t value) { return Set(&OBROptionBlock::scan_time, value); }
int32_t OBRGetFilterFunction(int32_t* value) { return Get(&OBROptionBlock::filter, *value); }
int32_t OBRSetFilterFunction(int32_t value) { return Set(&OBROptionBlock::filter, value); }
int32_t OBRGetFilterOnTimer(int32_t* value) { return Get(&OBROptionBlock::filter_timer, *value); }
int32_t OBRSetFilterOnTimer(int32_t value) { return Set(&OBROptionBlock::filter_timer, value); }
int32_t OBRGetVibrator(int32_t* value) { return Get(&OBROptionBlock::vibrator, *value); }
int32_t OBRSetVibrator(int32_t value) { return Set(&OBROptionBlock::vibrator, value); }
int32_t OBRGetScanningKey(int32_t* value) { return Get(&OBROptionBlock::keys, *value); }
int32_t OBRSetScanningKey(int32_t value) { return Set(&OBROptionBlock::keys, value); }
int32_t OBRGetSwing(int32_t* value) { return Get(&OBROptionBlock::swing, *value); }
int32_t OBRSetSwing(int32_t value) { return Set(&OBROptionBlock::swing, value); }
int32_t OBRGetFocus(int32_t* value) { return Get(&OBROptionBlock::focus, *value); }
int32_t OBRSetFocus(int32_t value) { return Set(&OBROptionBlock::focus, value); }
int32_t OBRGetDecodeLevel(int32_t* value) { return Get(&OBROptionBlock::decode_level, *value); }
int32_t OBRSetDecodeLevel(int32_t value) { return Set(&OBROptionBlock::decode_level, value); }
int32_t OBRGetScanningNotification(int32_t* value, int32_t* message) {
  return Reader().GetNotification(*value, message);
}
int32_t OBRSetScanningNotification(int32_t value, int32_t message) { return Reader().SetNotification(value, message); }
int32_t OBRGetDecodeLearningMode(int32_t* value) { return Get(&OBRCustomiseBlock::learning, *value); }
int32_t OBRSetDecodeLearningMode(int32_t value) { return Set(&OBRCustomiseBlock::learning, value); }
int32_t OBRGetBarWidthAdjustment(int32_t* value) { return Get(&OBRCustomiseBlock::bar_width, *value); }
int32_t OBRSetBarWidthAdjustment(int32_t value) { return Set(&OBRCustomiseBlock::bar_width, value); }
int32_t OBRGetMarginCheckRatio(int32_t* value) { return Get(&OBRCustomiseBlock::margin_check, *value); }
int32_t OBRSetMarginCheckRatio(int32_t value) { return Set(&OBRCustomiseBlock::margin_check, value); }

int32_t OBRGetCode39Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check) {
  return GetSymbology(kCode39, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetNW7Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return GetSymbology(kNw7, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetWPCAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                             uint8_t* output_check) {
  return GetSymbology(kWpcAddon, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetWPCOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return GetSymbology(kWpc, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetUPCEAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                              uint8_t* output_check) {
  return GetSymbology(kUpceAddon, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetUPCEOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check) {
  return GetSymbology(kUpce, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetIDFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return GetSymbology(kIdf, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetITFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return GetSymbology(kItf, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetCode93Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check) {
  return GetSymbology(kCode93, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetCode128Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                            uint8_t* output_check) {
  return GetSymbology(kCode128, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetMSIOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check) {
  return GetSymbology(kMsi, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetIATAOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check) {
  return GetSymbology(kIata, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetRSS14Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                          uint8_t* output_check) {
  return GetSymbology(kRss14, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetRSSLimitedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                               uint8_t* output_check) {
  return GetSymbology(kRssLimited, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetRSSExpandedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                uint8_t* output_check) {
  return GetSymbology(kRssExpanded, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetRSS14StackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                 uint8_t* output_check) {
  return GetSymbology(kRss14Stacked, enabled, {min, max, format, check, output_check});
}
int32_t OBRGetRSSExpandedStackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                       uint8_t* output_check) {
  return GetSymbology(kRssExpandedStacked, enabled, {min, max, format, check, output_check});
}
int32_t OBRSetCode39Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check) {
  return SetSymbology(kCode39, enable, {min, max, format, check, output_check});
}
int32_t OBRSetNW7Option(int32_t enable, int32_t min, int32_t max, int32_t format) {
  return SetSymbology(kNw7, enable, {min, max, format, 0, 0});
}
int32_t OBRSetWPCAddonOption(int32_t enable, int32_t check) {
  return SetSymbology(kWpcAddon, enable, {10, 18, 0, check, 0});
}
int32_t OBRSetWPCOption(int32_t enable, int32_t check) { return SetSymbology(kWpc, enable, {8, 13, 0, check, 0}); }
int32_t OBRSetUPCEAddonOption(int32_t enable, int32_t check, int32_t output_check) {
  return SetSymbology(kUpceAddon, enable, {9, 12, 0, check, output_check});
}
int32_t OBRSetUPCEOption(int32_t enable, int32_t check, int32_t output_check) {
  return SetSymbology(kUpce, enable, {7, 7, 0, check, output_check});
}
int32_t OBRSetIDFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return SetSymbology(kIdf, enable, {min, max, 0, check, output_check});
}
int32_t OBRSetITFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return SetSymbology(kItf, enable, {min, max, 0, check, output_check});
}
int32_t OBRSetMSIOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check) {
  return SetSymbology(kMsi, enable, {min, max, 0, check, output_check});
}
int32_t OBRSetCode93Option(int32_t enable, int32_t min, int32_t max, int32_t check) {
  return SetSymbology(kCode93, enable, {min, max, 0, check, 0});
}
int32_t OBRSetIATAOption(int32_t enable, int32_t min, int32_t max, int32_t check) {
  return SetSymbology(kIata, enable, {min, max, 0, check, 0});
}
int32_t OBRSetCode128Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check) {
  return SetSymbology(kCode128, enable, {min, max, format, check, 0});
}
int32_t OBRSetRSSExpandedOption(int32_t enable, int32_t min, int32_t max) {
  return SetSymbology(kRssExpanded, enable, {min, max, 0, 0, 0});
}
int32_t OBRSetRSSExpandedStackedOption(int32_t enable, int32_t min, int32_t max) {
  return SetSymbology(kRssExpandedStacked, enable, {min, max, 0, 0, 0});
}
int32_t OBRSetRSS14Option(int32_t enable, int32_t /*min*/, int32_t /*max*/, int32_t format) {
  return SetSymbology(kRss14, enable, {14, 14, format, 0, 0});
}
int32_t OBRSetRSSLimitedOption(int32_t enable, int32_t /*min*/, int32_t /*max*/, int32_t format) {
  return SetSymbology(kRssLimited, enable, {14, 14, format, 0, 0});
}
int32_t OBRSetRSS14StackedOption(int32_t enable, int32_t /*min*/, int32_t /*max*/, int32_t format) {
  return SetSymbology(kRss14Stacked, enable, {14, 14, format, 0, 0});
}
int32_t OBRSetWPCAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                               int32_t output_check) {
  return SetSymbology(kWpcAddon, enable, {min, max, format, check, output_check});
}
int32_t OBRSetWPCOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                          int32_t output_check) {
  return SetSymbology(kWpc, enable, {min, max, format, check, output_check});
}
int32_t OBRSetUPCEAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                                int32_t output_check) {
  return SetSymbology(kUpceAddon, enable, {min, max, format, check, output_check});
}
int32_t OBRSetUPCEOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check) {
  return SetSymbology(kUpce, enable, {min, max, format, check, output_check});
}

int32_t OBRGetCode39Customise(uint8_t* record) { return GetCustomiseRecord(kCode39, record); }
int32_t OBRSetCode39Customise(const uint8_t* record) { return SetCustomiseRecord(kCode39, record); }
int32_t OBRGetNW7Customise(uint8_t* record) { return GetCustomiseRecord(kNw7, record); }
int32_t OBRSetNW7Customise(const uint8_t* record) { return SetCustomiseRecord(kNw7, record); }
int32_t OBRGetAddonCustomise(uint8_t* record) { return GetCustomiseRecord(kWpcAddon, record); }
int32_t OBRSetAddonCustomise(const uint8_t* record) { return SetCustomiseRecord(kWpcAddon, record); }
int32_t OBRGetWPCCustomise(uint8_t* record) { return GetCustomiseRecord(kWpc, record); }
int32_t OBRSetWPCCustomise(const uint8_t* record) { return SetCustomiseRecord(kWpc, record); }
int32_t OBRGetUPCECustomise(uint8_t* record) { return GetCustomiseRecord(kUpce, record); }
int32_t OBRSetUPCECustomise(const uint8_t* record) { return SetCustomiseRecord(kUpce, record); }
int32_t OBRGetIDFCustomise(uint8_t* record) { return GetCustomiseRecord(kIdf, record); }
int32_t OBRSetIDFCustomise(const uint8_t* record) { return SetCustomiseRecord(kIdf, record); }
int32_t OBRGetITFCustomise(uint8_t* record) { return GetCustomiseRecord(kItf, record); }
int32_t OBRSetITFCustomise(const uint8_t* record) { return SetCustomiseRecord(kItf, record); }
int32_t OBRGetCode93Customise(uint8_t* record) { return GetCustomiseRecord(kCode93, record); }
int32_t OBRSetCode93Customise(const uint8_t* record) { return SetCustomiseRecord(kCode93, record); }
int32_t OBRGetCode128Customise(uint8_t* record) { return GetCustomiseRecord(kCode128, record); }
int32_t OBRSetCode128Customise(const uint8_t* record) { return SetCustomiseRecord(kCode128, record); }
int32_t OBRGetMSICustomise(uint8_t* record) { return GetCustomiseRecord(kMsi, record); }
int32_t OBRSetMSICustomise(const uint8_t* record) { return SetCustomiseRecord(kMsi, record); }
int32_t OBRGetIATACustomise(uint8_t* record) { return GetCustomiseRecord(kIata, record); }
int32_t OBRSetIATACustomise(const uint8_t* record) { return SetCustomiseRecord(kIata, record); }
int32_t OBRGetRSS14Customise(uint8_t* record) { return GetCustomiseRecord(kRss14, record); }
int32_t OBRSetRSS14Customise(const uint8_t* record) { return SetCustomiseRecord(kRss14, record); }
int32_t OBRGetRSSLimitedCustomise(uint8_t* record) { return GetCustomiseRecord(kRssLimited, record); }
int32_t OBRSetRSSLimitedCustomise(const uint8_t* record) { return SetCustomiseRecord(kRssLimited, record); }
int32_t OBRGetRSSExpandedCustomise(uint8_t* record) { return GetCustomiseRecord(kRssExpanded, record); }
int32_t OBRSetRSSExpandedCustomise(const uint8_t* record) { return SetCustomiseRecord(kRssExpanded, record); }
