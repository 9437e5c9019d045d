/*
 * Puts a model back to its factory options. A back end that has its own function does the whole
 * job; otherwise the model's row in a table supplies the values, and the exported setters are
 * called one after another through a Sequence. An open session ends the run with OBR_SESSION_OPEN,
 * and nothing set before that point is undone.
 */
#include "laser/scanhal/factory_settings.h"

#include <algorithm>

#include "laser/scanhal/back_end.h"
#include "scanhal.h"

namespace scanhal {
namespace {

using enum OBRModelType;

struct ModelSettings {
  OBRModelType model;
  int32_t keys;
  int32_t scan_time;
  int32_t suffix;
  struct {
    // The rows fill these by position, so their order matters: on kQL477 itf is 92 and idf is 55.
    int32_t code39, nw7, itf, idf, code93, code128, msi, iata;
  } longest;
  int32_t shortest_iata;
};

constexpr int32_t kBothTriggers = OBR_KEY_LEFT_TRIGGER | OBR_KEY_RIGHT_TRIGGER;

constexpr ModelSettings kModelSettings[] = {
    {kQL477, kBothTriggers, 3, OBR_SUFFIX_NONE, {47, 62, 92, 55, 77, 98, 69, 44}, 4},
    {kQM047, kBothTriggers, 3, OBR_SUFFIX_NONE, {52, 63, 94, 67, 70, 98, 57, 65}, 4},
    {kQL463, kBothTriggers, 3, OBR_SUFFIX_NONE, {49, 57, 94, 40, 77, 98, 40, 40}, 4},
    {kQL458, OBR_KEY_LEFT_TRIGGER, 4, OBR_SUFFIX_CR, {38, 38, 40, 40, 40, 64, 40, 40}, 1},
    {kQL436, kBothTriggers, 4, OBR_SUFFIX_CR, {38, 38, 40, 40, 40, 64, 40, 40}, 1},
};

// Calls setters until one is refused for an open session. Other failures are expected: no model has every setter.
class Sequence {
 public:
  template <typename Setter, typename... Arguments>
  void operator()(Setter setter, Arguments... arguments) {
    // The first refusal sticks: once result_ is set, the test on the left keeps later setters from
    // being called. An OBR_NOT_SUPPORTED from a missing setter leaves it at 0.
    if (result_ == 0 && setter(arguments...) == OBR_SESSION_OPEN) result_ = OBR_SESSION_OPEN;
  }

  int32_t result() const { return result_; }

 private:
  int32_t result_ = 0;
};

void SetBehaviour(Sequence& set, const ModelSettings& settings) {
  set(OBRSetLED, 2);
  set(OBRSetBuzzer, 1);
  set(OBRSetVibrator, 0);
  set(OBRSetSwingAngle, 0);
  set(OBRSetFocus, 0);
  set(OBRSetScanningNotification, 1, 0);
  set(OBRSetScanningKey, settings.keys);
  set(OBRSetBuffType, OBR_TO_BUFFER);
  set(OBRSetCheckCounter, 3);
  set(OBRSetScanningTimeout, settings.scan_time);
  set(OBRSetSuffixChar, settings.suffix);
  set(OBRSetScanningType, 1);
  set(OBRSetScanningCounter, 1);
  set(OBRSetMultiStepReading, 0);
  set(OBRSetFilter, 0);
  set(OBRSetFilterOnTimer, 3);
  set(OBRSetGainControl, 0);
  set(OBRSetDecodeLevel, 0);
  set(OBRSetBarWidthAdjustment, 0);
  set(OBRSetMarginCheckRatio, 0);
  set(OBRSetDecodeLearningMode, 0);
}

// The short and the Ex form are both called for the WPC and UPC-E codes; where a back end lacks
// one of them, the run simply goes on.
void SetSymbologies(Sequence& set, const ModelSettings& settings) {
  const auto& longest = settings.longest;
  set(OBRSetCode39Option, OBR_ENABLE, 2, longest.code39, 0, 0, 1);
  set(OBRSetNW7Option, OBR_ENABLE, 2, longest.nw7, 0);
  set(OBRSetWPCAddonOption, OBR_ENABLE, 1);
  set(OBRSetWPCAddonOptionEx, OBR_ENABLE, 10, 18, 0, 1, 1);
  set(OBRSetWPCOption, OBR_ENABLE, 1);
  set(OBRSetWPCOptionEx, OBR_ENABLE, 8, 13, 0, 1, 1);
  set(OBRSetUPCEAddonOption, OBR_ENABLE, 1, 1);
  set(OBRSetUPCEAddonOptionEx, OBR_ENABLE, 9, 12, 0, 1, 1);
  set(OBRSetUPCEOption, OBR_ENABLE, 1, 1);
  set(OBRSetUPCEOptionEx, OBR_ENABLE, 7, 7, 0, 1, 1);
  set(OBRSetITFOption, OBR_ENABLE, 4, longest.itf, 1, 1);
  set(OBRSetIDFOption, OBR_ENABLE, 2, longest.idf, 1, 1);
  set(OBRSetCode93Option, OBR_ENABLE, 3, longest.code93, 1);
  set(OBRSetCode128Option, OBR_ENABLE, 2, longest.code128, 0, 1);
  set(OBRSetMSIOption, OBR_ENABLE, 1, longest.msi, 1, 1);
  set(OBRSetIATAOption, OBR_ENABLE, settings.shortest_iata, longest.iata, 0);
  set(OBRSetRSS14Option, OBR_ENABLE, 14, 14, 0);
  set(OBRSetRSSLimitedOption, OBR_ENABLE, 14, 14, 0);
  set(OBRSetRSSExpandedOption, OBR_ENABLE, 1, 74);
  set(OBRSetRSS14StackedOption, OBR_ENABLE, 14, 14, 0);
  set(OBRSetRSSExpandedStackedOption, OBR_ENABLE, 1, 74);
}

}  // namespace

int32_t RestoreFactorySettings() {
  // Comes before the table lookup, so a model without a row still works when its back end has the
  // function. The function is called with one 0, though the export takes no argument.
  if (const Entry own("OBRSetDefaultSymbologyEx"); own.exists()) return own(0);
  const auto* settings = std::ranges::find(kModelSettings, Model(), &ModelSettings::model);
  // Without the HasBackEnd test each setter would answer OBR_NOT_SUPPORTED and the Sequence would
  // still report 0.
  if (!HasBackEnd() || settings == std::end(kModelSettings)) return OBR_NOT_SUPPORTED;
  Sequence sequence;
  SetBehaviour(sequence, *settings);
  SetSymbologies(sequence, *settings);
  return sequence.result();
}

}  // namespace scanhal
