/*
 * Repairs a candidate set of options field by field, so that one bad value does not cost the
 * caller the good ones. A constant table holds the rules of the symbologies, and
 * Limits::FromRegistry puts the device's own length limits over the table's defaults.
 * ValidateOptions then goes through the symbology records, the single fields and the customise
 * block. Replacements are copied from the reference without a check, so the reference has to be
 * valid itself.
 */
#include "laser/lasercore/validation.h"

#include <algorithm>

#include "platform/registry/registry.h"

namespace laser {
namespace {

constexpr os::KeyPath kLimitsKey = os::LocalMachine(u"Drivers\\VANTO\\Laser");

// Names the registry values that hold the limits, with the limits that apply when those are
// missing.
struct LengthRule {
  std::u16string_view min_value;  // empty when the lengths are fixed
  std::u16string_view max_value;
  Limits::Lengths by_default;
  // A symbology that is read alone cannot be mistaken for a piece of another, so it may be shorter.
  uint32_t min_when_alone = 0;
};

// For the format and the two check fields: the highest valid value, or one of these.
constexpr int kFixed = -1;
// The largest value a byte can hold, so the ordinary comparison lets everything through.
constexpr int kAny = UINT8_MAX;

struct SymbologyRule {
  LengthRule lengths;
  int format;
  int check;
  int output_check;
};

constexpr LengthRule kFixedLengths{};
constexpr LengthRule kRssExpandedLengths{u"RSSExpMin", u"RSSExpMax", {1, 74}};
// Lies outside the run from 0 to 1 that the table allows for WPC, so IsValidRecord admits it
// separately.
constexpr uint8_t kWpcGtinFormat = 14;

// Indexed by symbology, so the rows must keep that order. The first one reads: Code 39 has lengths
// from 2 to 52, or from 1 when read alone, formats 0 to 3, and 0 or 1 in both check fields.
constexpr std::array<SymbologyRule, kSymbologyCount> kRules{{
    {{u"Cd39Min", u"Cd39Max", {2, 52}, 1}, 3, 1, 1},
    {{u"Nw7_Min", u"Nw7_Max", {2, 63}, 1}, 1, kAny, kAny},
    {kFixedLengths, 1, 1, kFixed},  // WPC Addon
    {kFixedLengths, 1, 1, kFixed},  // WPC, which also has kWpcGtinFormat
    {kFixedLengths, 1, 1, 1},       // UPC-E Addon
    {kFixedLengths, 2, 1, 1},       // UPC-E
    {{u"IDF_Min", u"IDF_Max", {2, 67}}, kFixed, 1, 1},
    {{u"ITF_Min", u"ITF_Max", {4, 94}, 2}, kFixed, 1, 1},
    {{u"Cd93Min", u"Cd93Max", {1, 70}}, kFixed, 1, kFixed},
    {{u"C128Min", u"C128Max", {1, 98}}, kAny, 1, kFixed},
    {{u"MSI_Min", u"MSI_Max", {1, 57}}, kFixed, 3, 1},
    {{u"IATA_Min", u"IATA_Max", {1, 65}}, kFixed, 3, kFixed},
    {kFixedLengths, 1, kFixed, kFixed},  // RSS-14
    {kFixedLengths, 1, kFixed, kFixed},  // RSS Limited
    {kRssExpandedLengths, kFixed, kFixed, kFixed},
    {kFixedLengths, 1, kFixed, kFixed},  // RSS-14 Stacked
    {kRssExpandedLengths, kFixed, kFixed, kFixed},
}};

// The value's type is not looked at.
uint32_t ReadWord(std::u16string_view name, uint32_t by_default) {
  const auto value = os::ReadValue(kLimitsKey, name);
  // A value of another size counts as missing, which also keeps RecordFrom from reading beyond the
  // data.
  if (!value || value->data.size() != sizeof(uint32_t)) return by_default;
  return *os::RecordFrom<uint32_t>(value->data);
}

// Runs before the checks, so a caller who passes other bytes here is corrected without being told
// of an error.
void KeepFixedBytes(OBRSymbologyOption& record, const OBRSymbologyOption& reference, const SymbologyRule& rule) {
  if (rule.lengths.min_value.empty()) {
    record.min = reference.min;
    record.max = reference.max;
  }
  if (rule.format == kFixed) record.format = reference.format;
  if (rule.check == kFixed) record.check = reference.check;
  if (rule.output_check == kFixed) record.output_check = reference.output_check;
}

bool HasValidLengths(const OBROptionBlock& options, size_t symbology, const Limits& limits) {
  const LengthRule& rule = kRules[symbology].lengths;
  if (rule.min_value.empty()) return true;
  auto [lowest, highest] = limits.lengths[symbology];
  // The shorter minimum replaces the limit from the registry as well. By default ITF needs 4
  // digits beside other symbologies and 2 when it is the only one enabled.
  if (rule.min_when_alone != 0) {
    lowest = IsOnlyOneEnabled(options, symbology) ? rule.min_when_alone : static_cast<uint8_t>(lowest);
  }
  const OBRSymbologyOption& record = options.symbologies[symbology];
  // Also demands that the two lengths are in order: for ITF, 6 to 4 fails although both numbers
  // are within 4 to 94.
  return lowest <= record.min && record.min <= record.max && record.max <= highest;
}

bool IsValidRecord(const OBROptionBlock& options, size_t symbology, const Limits& limits) {
  const OBRSymbologyOption& record = options.symbologies[symbology];
  const SymbologyRule& rule = kRules[symbology];
  // A fixed byte passes whatever it holds, since KeepFixedBytes has already given it the
  // reference's value.
  const auto within = [](uint8_t value, int highest) { return highest == kFixed || value <= highest; };
  return HasValidLengths(options, symbology, limits) &&
         (within(record.format, rule.format) || (symbology == kWpc && record.format == kWpcGtinFormat)) &&
         within(record.check, rule.check) && within(record.output_check, rule.output_check);
}

// Works on whole records: one bad byte brings back the reference's entire record. Only an enabled
// symbology can make the result false; changes to a disabled one are dropped silently.
bool ValidateSymbologies(OBROptionBlock& options, const OBROptionBlock& reference, const Limits& limits) {
  bool valid = true;
  for (size_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    OBRSymbologyOption& record = options.symbologies[symbology];
    KeepFixedBytes(record, reference.symbologies[symbology], kRules[symbology]);
    // Judged by the candidate's own mask, so a symbology that this very change switches on is
    // checked.
    const bool enabled = IsEnabled(options, symbology);
    // These three have nothing but the format to choose, and a change to it is kept while they are
    // disabled.
    const bool changes_while_disabled = symbology == kRss14 || symbology == kRssLimited || symbology == kRss14Stacked;
    if (enabled ? IsValidRecord(options, symbology, limits) : changes_while_disabled) continue;
    record = reference.symbologies[symbology];
    valid = valid && !enabled;
  }
  // The array has more records than there are symbologies; the surplus ones cannot be changed.
  std::ranges::copy(std::span(reference.symbologies).subspan(kSymbologyCount), options.symbologies + kSymbologyCount);

  // The checks over coupon number and data are defined only for tickets of these lengths.
  OBRSymbologyOption& iata = options.symbologies[kIata];
  // Comes after the loop, so it overrules lengths that have just passed. With check 2, lengths of
  // 5 to 30 become 15 to 17, and the result stays true.
  if (iata.check == 2 || iata.check == 3) {
    iata.min = 15;
    iata.max = 17;
  }
  return valid;
}

// Collects the outcome of many checks on one block. Once a check has failed, valid() stays false,
// yet later checks still repair their own fields. Both blocks are held by reference and must
// outlive the object.
template <typename Block>
class FieldCheck {
 public:
  FieldCheck(Block& candidate, const Block& reference) : candidate_(candidate), reference_(reference) {}

  template <typename Field>
  void Require(Field Block::*field, bool valid) {
    if (!valid) candidate_.*field = reference_.*field;
    valid_ = valid_ && valid;
  }

  template <typename Field>
  void Range(Field Block::*field, int32_t lowest, int32_t highest) {
    Require(field, candidate_.*field >= lowest && candidate_.*field <= highest);
  }

  bool valid() const { return valid_; }

 private:
  Block& candidate_;
  const Block& reference_;
  bool valid_ = true;
};

bool ValidateFields(OBROptionBlock& options, const OBROptionBlock& reference, const Limits& limits) {
  // These two are put back without counting as an error.
  options.reserved = reference.reserved;
  options.driver_word = reference.driver_word;
  FieldCheck check(options, reference);
  check.Range(&OBROptionBlock::read_mode, 0, 5);
  // 0x80 is valid too but stands apart from 0 to 3, so a single range cannot express the rule.
  check.Require(&OBROptionBlock::gain, options.gain <= 3 || options.gain == 0x80);
  check.Range(&OBROptionBlock::buzzer, 0, 1);
  check.Range(&OBROptionBlock::led, 0, 2);
  check.Require(&OBROptionBlock::output, IsValidOutput(options.output));
  check.Range(&OBROptionBlock::suffix, OBR_SUFFIX_CR, OBR_SUFFIX_NONE);
  check.Range(&OBROptionBlock::multi_step, 0, 1);
  // Zero is accepted only where the registry's CmpChkFlag is 1.
  check.Range(&OBROptionBlock::compare_count, limits.compare_count_may_be_zero ? 0 : 1, 9);
  check.Range(&OBROptionBlock::read_count, 1, 9);
  check.Range(&OBROptionBlock::scan_time, 1, 9);
  check.Range(&OBROptionBlock::filter, 0, 3);
  check.Range(&OBROptionBlock::filter_timer, 1, 8);
  check.Range(&OBROptionBlock::vibrator, 0, 1);
  // Accepts any combination of the lowest nine bits.
  check.Range(&OBROptionBlock::keys, 0, 0x1FF);
  check.Range(&OBROptionBlock::swing, 0, 3);
  check.Range(&OBROptionBlock::focus, 0, 1);
  check.Range(&OBROptionBlock::notification, 0, 3);
  check.Range(&OBROptionBlock::decode_level, 0, 1);
  return check.valid();
}

bool ValidateCustomise(OBRCustomiseBlock& customise, const OBRCustomiseBlock& reference) {
  FieldCheck check(customise, reference);
  check.Range(&OBRCustomiseBlock::learning, 0, 1);
  check.Range(&OBRCustomiseBlock::bar_width, 0, 8);
  check.Range(&OBRCustomiseBlock::margin_check, 0, 3);
  return check.valid();
}

}  // namespace

Limits Limits::FromRegistry() {
  // The lengths not assigned below stay zero, which does no harm, as HasValidLengths returns
  // before it looks at the limits of a fixed symbology.
  Limits limits{.compare_count_may_be_zero = ReadWord(u"CmpChkFlag", 0) == 1};
  for (size_t symbology = 0; symbology < kSymbologyCount; ++symbology) {
    const LengthRule& rule = kRules[symbology].lengths;
    if (rule.min_value.empty()) continue;
    limits.lengths[symbology] = {ReadWord(rule.min_value, rule.by_default.min),
                                 ReadWord(rule.max_value, rule.by_default.max)};
  }
  return limits;
}

bool IsValidOutput(uint32_t output) { return output != 1 && output <= OBR_TO_KEYBOARD; }

bool ValidateOptions(Settings& candidate, const Settings& reference, const Limits& limits) {
  // The three results are kept apart on purpose: joined directly with &&, a failure in one part
  // would skip the repair of the next.
  const bool symbologies = ValidateSymbologies(candidate.options, reference.options, limits);
  const bool fields = ValidateFields(candidate.options, reference.options, limits);
  const bool customise = ValidateCustomise(candidate.customise, reference.customise);
  return symbologies && fields && customise;
}

}  // namespace laser
