#include "laser/scanhal/back_end.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/registry/registry.h"

namespace scanhal {
namespace {

using enum OBRModelType;

constexpr std::u16string_view kLaserCore = u"\\Windows\\LaserCore.dll";
constexpr std::u16string_view kScanLegacy = u"\\Windows\\ScanLegacy.dll";
constexpr size_t kPlatformNameSize = 512;

struct ModelRow {
  OBRModelType type;
  std::u16string_view code;
  std::u16string_view back_end;
};

// The last code that is found wins.
constexpr ModelRow kModels[] = {
    {kQM063, u"QM063", kLaserCore}, {kQL477, u"QL477", kLaserCore},  {kQM047, u"QM047", kLaserCore},
    {kQL463, u"QL463", kLaserCore}, {kQL458, u"QL458", kScanLegacy}, {kQL436, u"QL436", kScanLegacy},
    {kQL489, u"QL489", {}},         {kQL412, u"QL412", {}},          {kQM25, u"QM-25", {}},
};

constexpr uint32_t Bit(OBRModelType type) { return 1U << static_cast<int>(type); }

constexpr uint32_t kExtendedModels = Bit(kQM063) | Bit(kQM047);
constexpr uint32_t kNewModels = kExtendedModels | Bit(kQL477) | Bit(kQL463);
constexpr uint32_t kOldModels = Bit(kQL458) | Bit(kQL436);
constexpr uint32_t kAllModels = kNewModels | kOldModels;
constexpr const char* kSameName = nullptr;

struct NameRow {
  std::string_view export_name;
  uint32_t models;
  const char* on_new_models = kSameName;
  const char* on_old_models = kSameName;
};

constexpr NameRow OBRBackEndNameTable[] = {
    {"OBROpen", kAllModels},
    {"OBRClose", kAllModels},
    {"OBRGetLastEventStatus", kAllModels},
    {"OBRSetDefaultSymbology", kAllModels},
    {"OBRGets", kAllModels},
    {"OBRClearBuff", kAllModels},
    {"OBRGetBuffType", kAllModels},
    {"OBRGetLED", kAllModels},
    {"OBRSetLED", kAllModels},
    {"OBRGetBuzzer", kAllModels},
    {"OBRSetBuzzer", kAllModels},
    {"OBRGetScanningNotification", kAllModels},
    {"OBRSetScanningNotification", kAllModels},
    {"OBRGetCheckCounter", kAllModels},
    {"OBRSetCheckCounter", kAllModels},
    {"OBRGetScanningTimeout", kAllModels},
    {"OBRSetScanningTimeout", kAllModels},
    {"OBRGetSuffixChar", kAllModels},
    {"OBRSetSuffixChar", kAllModels},
    {"OBRGetScanningType", kAllModels},
    {"OBRSetScanningType", kAllModels},
    {"OBRGetScanningCounter", kAllModels},
    {"OBRSetScanningCounter", kAllModels},
    {"OBRGetScanningCode", kAllModels},
    {"OBRSetScanningCode", kAllModels},
    {"OBRGetCode39Option", kAllModels},
    {"OBRSetCode39Option", kAllModels},
    {"OBRGetNW7Option", kAllModels},
    {"OBRSetNW7Option", kAllModels},
    {"OBRGetWPCOption", kAllModels},
    {"OBRSetWPCOption", kAllModels},
    {"OBRGetCode93Option", kAllModels},
    {"OBRSetCode93Option", kAllModels},
    {"OBRGetCode128Option", kAllModels},
    {"OBRSetCode128Option", kAllModels},
    {"OBRGetMSIOption", kAllModels},
    {"OBRSetMSIOption", kAllModels},
    {"OBRGetIATAOption", kAllModels},
    {"OBRSetIATAOption", kAllModels},
    {"OBRGetFilterOnTimer", kAllModels},
    {"OBRSetFilterOnTimer", kAllModels},
    {"OBRGetDecodeLevel", kAllModels},
    {"OBRSetDecodeLevel", kAllModels},
    {"OBRStartScanning", kNewModels},
    {"OBRStopScanning", kNewModels},
    {"OBRSaveCalibration", kNewModels},
    {"OBRSetWPCAddonOptionEx", kNewModels},
    {"OBRSetWPCOptionEx", kNewModels},
    {"OBRSetUPCEAddonOptionEx", kNewModels},
    {"OBRSetUPCEOptionEx", kNewModels},
    {"OBRGetVibrator", kNewModels},
    {"OBRSetVibrator", kNewModels},
    {"OBRGetFocus", kNewModels},
    {"OBRSetFocus", kNewModels},
    {"OBRGetRSS14Option", kNewModels},
    {"OBRSetRSS14Option", kNewModels},
    {"OBRGetRSSLimitedOption", kNewModels},
    {"OBRSetRSSLimitedOption", kNewModels},
    {"OBRGetRSSExpandedOption", kNewModels},
    {"OBRSetRSSExpandedOption", kNewModels},
    {"OBRGetScanningKey", kNewModels | Bit(kQL436)},
    {"OBRSetScanningKey", kNewModels | Bit(kQL436)},
    {"OBRGetc", kAllModels & ~Bit(kQL463)},
    {"OBRGetGainControl", kNewModels & ~Bit(kQL463)},
    {"OBRSetGainControl", kNewModels & ~Bit(kQL463)},
    {"OBRGetBarWidthAdjustment", kNewModels & ~Bit(kQL463)},
    {"OBRSetBarWidthAdjustment", kNewModels & ~Bit(kQL463)},
    {"OBRGetMarginCheckRatio", kNewModels & ~Bit(kQL463)},
    {"OBRSetMarginCheckRatio", kNewModels & ~Bit(kQL463)},
    {"OBRGetDecodeLearningMode", kNewModels & ~Bit(kQL463)},
    {"OBRSetDecodeLearningMode", kNewModels & ~Bit(kQL463)},
    {"OBRGetRSS14StackedOption", kNewModels & ~Bit(kQL463)},
    {"OBRSetRSS14StackedOption", kNewModels & ~Bit(kQL463)},
    {"OBRGetRSSExpandedStackedOption", kNewModels & ~Bit(kQL463)},
    {"OBRSetRSSExpandedStackedOption", kNewModels & ~Bit(kQL463)},
    {"OBRGetScannerInfo", kExtendedModels},
    {"OBRSetNW7OptionEx", kExtendedModels},
    {"OBRGetAvailableOptions", kExtendedModels},
    {"OBRSaveConfigFileEx", kExtendedModels},
    {"OBRLoadConfigFileEx", kExtendedModels},
    {"OBRSetDefaultSymbologyEx", kExtendedModels, "OBRSetDefaultSettings"},
    {"OBRGetSwingAngle", kNewModels, "OBRGetSwing"},
    {"OBRSetSwingAngle", kNewModels, "OBRSetSwing"},
    {"OBRSaveLogFile", kAllModels, "OBRIntLogRequest", "OBRIntLogRequest"},
    {"OBRGetStatus", kAllModels, "OBRGetStat", "OBRGetStat"},
    {"OBRGetFilter", kAllModels, "OBRGetFilterFunction", "OBRGetFilterFunction"},
    {"OBRSetFilter", kAllModels, "OBRSetFilterFunction", "OBRSetFilterFunction"},
    {"OBRSetBuffType", kAllModels, kSameName, "OBRChangeBuffMode"},
    {"OBRSaveConfigFile", kAllModels, kSameName, "OBRUpDateIniFileOption"},
    {"OBRLoadConfigFile", kAllModels, kSameName, "OBRSetIniFileOption"},
    {"OBRGetAllOptions", kAllModels, kSameName, "OBRGetScanningMode"},
    {"OBRSetAllOptions", kAllModels, kSameName, "OBRSetScanningMode"},
    {"OBRGetMultiStepReading", kAllModels, kSameName, "OBRGetModeReadAction"},
    {"OBRSetMultiStepReading", kAllModels, kSameName, "OBRSetModeReadAction"},
    {"OBRGetWPCAddonOption", kAllModels, kSameName, "OBRGetWPCAOption"},
    {"OBRSetWPCAddonOption", kAllModels, kSameName, "OBRSetWPCAOption"},
    {"OBRGetUPCEAddonOption", kAllModels, kSameName, "OBRGetUPCAOption"},
    {"OBRSetUPCEAddonOption", kAllModels, kSameName, "OBRSetUPCAOption"},
    {"OBRGetUPCEOption", kAllModels, kSameName, "OBRGetUPCOption"},
    {"OBRSetUPCEOption", kAllModels, kSameName, "OBRSetUPCOption"},
    {"OBRGetIDFOption", kAllModels, kSameName, "OBRGetIDF2o5Option"},
    {"OBRSetIDFOption", kAllModels, kSameName, "OBRSetIDF2o5Option"},
    {"OBRGetITFOption", kAllModels, kSameName, "OBRGetITF2o5Option"},
    {"OBRSetITFOption", kAllModels, kSameName, "OBRSetITF2o5Option"},
};

OBRModelType model = kUnknown;
std::optional<os::Library> back_end;

}  // namespace

bool LoadBackEnd() {
  const std::u16string name = os::ReadPlatformName(kPlatformNameSize).value_or(u"");
  std::u16string_view file;
  for (const ModelRow& row : kModels) {
    if (name.find(row.code) == std::u16string::npos) continue;
    model = row.type;
    file = row.back_end;
  }
  if (file.empty()) return true;
  if (auto library = os::Library::Load(file)) back_end = *std::move(library);
  return true;
}

void FreeBackEnd() { back_end.reset(); }

OBRModelType Model() { return model; }
bool IsOldModel() { return (Bit(model) & kOldModels) != 0; }
bool HasBackEnd() { return back_end.has_value(); }

Entry::Entry(const char* export_name) {
  const NameRow& row = *std::ranges::find(OBRBackEndNameTable, export_name, &NameRow::export_name);
  if (!back_end || (row.models & Bit(model)) == 0) return;
  const char* name = IsOldModel() ? row.on_old_models : row.on_new_models;
  function_ = back_end->Find<void>(name == kSameName ? export_name : name);
}

}  // namespace scanhal
