// The two pages about symbologies.
#include <utility>

#include "laser/lasersetup/setup_page.h"

namespace lasersetup {
namespace {

// The numbers in these lists are stored in the symbology's record as they are, so they must stay
// within what the validation rules accept. Entries 0 and 1 come first because FirstTwo relies on
// it.
constexpr ListEntry kCode39Formats[] = {{0, u"Start/Stopｺｰﾄﾞ有り"},
                                        {1, u"Start/Stopｺｰﾄﾞ無し"},
                                        {2, u"FullASCII,Start/Stopｺｰﾄﾞ有り"},
                                        {3, u"FullASCII,Start/Stopｺｰﾄﾞ無し"}};
// 14 is the value that the validation admits for WPC alone, which is why WPC Addon is given only
// the first two entries.
constexpr ListEntry kWpcFormats[] = {
    {0, u"通常出力"}, {1, u"UPC-A 先頭の0出力なし"}, {14, u"EAN/JAN/UPC-A GTINﾌｫｰﾏｯﾄ出力"}};
constexpr ListEntry kUpceFormats[] = {{0, u"通常出力"}, {1, u"先頭の0出力なし"}, {2, u"UPC-E GTINﾌｫｰﾏｯﾄ出力"}};
constexpr ListEntry kRssFormats[] = {{0, u"標準出力"}, {1, u"ｱﾌﾟﾘｹｰｼｮﾝ識別子出力なし"}};
// The values are sums of bits: 16 for binary Code 128 and 4 for the E128 code ID make 20 for both
// together. The validation accepts any byte here, so this list alone limits what the user can
// choose.
constexpr ListEntry kCode128Formats[] = {
    {0, u"C128 ASCII + E128 ASCII"},
    {4, u"C128 ASCII + E128 ｺｰﾄﾞID"},
    {8, u"C128 ASCII + E128 GS出力"},
    {32, u"C128 ASCII + E128 ﾊﾞｲﾅﾘ"},
    {16, u"C128 ﾊﾞｲﾅﾘ + E128 ASCII"},
    {20, u"C128 ﾊﾞｲﾅﾘ + E128 ｺｰﾄﾞID"},
    {24, u"C128 ﾊﾞｲﾅﾘ + E128 GS出力"},
    {48, u"C128 ﾊﾞｲﾅﾘ + E128 ﾊﾞｲﾅﾘ"},
    {2, u"E128 ASCII"},
    {6, u"E128 ｺｰﾄﾞID"},
    {10, u"E128 GS出力"},
    {34, u"E128 ﾊﾞｲﾅﾘ"},
    {64, u"C128 FNC2 + E128 FNC2"},
    {128, u"C128 FNC4 + E128 FNC4"},
    {192, u"C128 FNC2,4 + E128 FNC2,4"},
};

constexpr ListEntry kNoCheck{0, u"ﾁｪｯｸｷｬﾗｸﾀ無し"};
constexpr ListEntry kPlainChecks[] = {kNoCheck, {1, u"ﾁｪｯｸｷｬﾗｸﾀ有り"}};
constexpr ListEntry kMsiChecks[] = {kNoCheck,
                                    {1, u"ﾁｪｯｸｷｬﾗｸﾀ有り1桁(mod10)"},
                                    {2, u"ﾁｪｯｸｷｬﾗｸﾀ有り2桁(mod11 mod10)"},
                                    {3, u"ﾁｪｯｸｷｬﾗｸﾀ有り2桁(mod10 mod10)"}};
// With 2 or 3 the validation sets the lengths to 15 to 17, whatever is entered on the page.
constexpr ListEntry kIataChecks[] = {kNoCheck,
                                     {1, u"ﾁｪｯｸｷｬﾗｸﾀ有り(最終ｺｰﾄﾞ以外対象)"},
                                     {2, u"ﾁｪｯｸｷｬﾗｸﾀ有り(ｸｰﾎﾟﾝNo＋ﾃﾞｰﾀ計算)"},
                                     {3, u"ﾁｪｯｸｷｬﾗｸﾀ有り2桁(ﾃﾞｰﾀのみ計算)"}};

// Serves symbologies that know only the values 0 and 1 of a longer list. The list must have at
// least two entries.
constexpr ValueList FirstTwo(ValueList list) { return list.first(2); }

struct LengthRange {
  int lowest;
  int highest;  // 0: the lengths are fixed
  // Falls back to the ordinary minimum: {2, 67} gives 2 in both cases, whereas {4, 94, 2} gives 4,
  // or 2 when read alone.
  int lowest_when_alone = lowest;
};

// What is empty or false is not shown.
struct SymbologyRow {
  std::u16string_view name;
  LengthRange lengths;
  ValueList formats;
  ValueList checks;
  bool can_output_check = false;
};

// The index is the symbology's number, which also picks the record, the check box and the list
// position, so rows must not be reordered. The lengths repeat the defaults of the validation's
// table, and a change to one has to be made in the other.
constexpr std::array<SymbologyRow, laser::kSymbologyCount> kSymbologies{{
    {u"Code 39", {2, 52, 1}, kCode39Formats, kPlainChecks, true},
    {u"NW-7", {2, 63, 1}, FirstTwo(kCode39Formats), {}},
    {u"WPC Addon", {}, FirstTwo(kWpcFormats), kPlainChecks},
    {u"WPC", {}, kWpcFormats, kPlainChecks},
    {u"UPC-E Addon", {}, FirstTwo(kUpceFormats), kPlainChecks, true},
    {u"UPC-E", {}, kUpceFormats, kPlainChecks, true},
    {u"IDF", {2, 67}, {}, kPlainChecks, true},
    {u"ITF", {4, 94, 2}, {}, kPlainChecks, true},
    {u"Code 93", {1, 70}, {}, kPlainChecks},
    {u"Code 128", {1, 98}, kCode128Formats, kPlainChecks},
    {u"MSI", {1, 57}, {}, kMsiChecks, true},
    {u"IATA", {1, 65}, {}, kIataChecks},
    {u"RSS-14", {}, kRssFormats, {}},
    {u"RSS Limited", {}, kRssFormats, {}},
    {u"RSS Expanded", {1, 74}, {}, {}},
    {u"RSS-14 Stacked", {}, kRssFormats, {}},
    {u"RSS Expanded Stacked", {1, 74}, {}, {}},
}};

// Has one check box per symbology, whose id is kFirstBoxId plus the symbology's number. With 17 of
// them the ids end at 1116, short of those of the other page.
class ReadCodesPage : public SetupPage {
 public:
  explicit ReadCodesPage(Settings& settings) : SetupPage({.title = u"読取ｺｰﾄﾞ"}, settings) {}

 private:
  static constexpr int kFirstBoxId = 1100;
  static constexpr int kRows = 6;

  ui::Button Box(size_t symbology) const { return Item<ui::Button>(kFirstBoxId + static_cast<int>(symbology)); }

  // Three columns, of which the last has the long RSS names and goes below the others on the upright screen.
  void OnInit() override {
    // The starting places of the three columns. Upright, the first two columns end at 134, which
    // leaves room for the third from 138 on.
    constexpr std::array kPortrait{ui::At(12, 6, 108, 18), ui::At(128, 6, 104, 18), ui::At(12, 138, 200, 18)};
    constexpr std::array kLandscape{ui::At(2, 10, 97, 18), ui::At(99, 10, 71, 18), ui::At(170, 10, 150, 18)};
    for (int index = 0; index < std::ssize(kSymbologies); ++index) {
      // The boxes fill one column after another. Index 13 is row 1 of the third column: 138 + 22 =
      // 160 from the top on the upright screen, 10 + 26 = 36 on the wide one.
      const int row = index % kRows;
      Add({ui::kCheckBox, kFirstBoxId + index, kSymbologies[index].name, kPortrait[index / kRows].Offset(0, row * 22),
           ui::kPlain, kLandscape[index / kRows].Offset(0, row * 26)});
    }
  }

  void Display() override {
    for (size_t i = 0; i < kSymbologies.size(); ++i) Box(i).SetChecked(laser::IsEnabled(settings_.options, i));
  }

  bool Collect() override {
    for (size_t i = 0; i < kSymbologies.size(); ++i) laser::SetEnabled(settings_.options, i, Box(i).IsChecked());
    return true;
  }
};

// The six ids from kMinLabelId to kMaxSpinId must stay consecutive, because Display shows or hides
// them in one loop.
enum : int {
  kSymbologyId = 1200,
  kEnabledId,
  kMinLabelId,
  kMinId,
  kMinSpinId,
  kMaxLabelId,
  kMaxId,
  kMaxSpinId,
  kFormatLabelId,
  kFormatId,
  kCheckLabelId,
  kCheckId,
  kOutputCheckId,
};

// The first rectangle of a control is its place on the upright screen, the second that on the wide
// one.
constexpr ui::Control kOptionControls[] = {
    {ui::kComboBox, kSymbologyId, u"", ui::At(6, 10, 152, 20), ui::kPlain, ui::At(10, 8, 200, 20)},
    {ui::kCheckBox, kEnabledId, u"読取有効", ui::At(164, 10, 72, 20), ui::kPlain, ui::At(224, 8, 80, 20)},
    {ui::kLabel, kMinLabelId, u"最小桁数", ui::At(6, 46, 52, 20), ui::kPlain, ui::At(10, 40, 76, 20)},
    {ui::kEdit, kMinId, u"", ui::At(60, 46, 32, 20), ui::kDigitsOnly, ui::At(86, 40, 32, 20)},
    {ui::kSpin, kMinSpinId, u"", ui::At(92, 46, 16, 20), ui::kPlain, ui::At(118, 40, 16, 20)},
    {ui::kLabel, kMaxLabelId, u"最大桁数", ui::At(132, 46, 52, 20), ui::kPlain, ui::At(170, 40, 52, 20)},
    {ui::kEdit, kMaxId, u"", ui::At(186, 46, 32, 20), ui::kDigitsOnly, ui::At(224, 40, 32, 20)},
    {ui::kSpin, kMaxSpinId, u"", ui::At(218, 46, 16, 20), ui::kPlain, ui::At(256, 40, 16, 20)},
    {ui::kLabel, kFormatLabelId, u"出力ﾌｫｰﾏｯﾄ", ui::At(6, 80, 120, 18), ui::kPlain, ui::At(10, 72, 74, 20)},
    {ui::kComboBox, kFormatId, u"", ui::At(6, 98, 228, 20), ui::kPlain, ui::At(86, 72, 228, 20)},
    {ui::kLabel, kCheckLabelId, u"ﾁｪｯｸｷｬﾗｸﾀ", ui::At(6, 130, 120, 18), ui::kPlain, ui::At(10, 104, 74, 20)},
    {ui::kComboBox, kCheckId, u"", ui::At(6, 148, 228, 20), ui::kPlain, ui::At(86, 104, 228, 20)},
    {ui::kCheckBox, kOutputCheckId, u"ﾁｪｯｸｷｬﾗｸﾀを出力する", ui::At(6, 180, 200, 20), ui::kPlain,
     ui::At(86, 134, 200, 20)},
};

// Edits the record of one symbology at a time, the one numbered `shown_`. What is entered stays in
// the controls until Collect stores it, which also happens before another symbology is shown. The
// enabled box is the exception and takes effect at once.
class CodeOptionsPage : public SetupPage {
 public:
  explicit CodeOptionsPage(Settings& settings)
      : SetupPage({.title = u"ｺｰﾄﾞｵﾌﾟｼｮﾝ", .controls = kOptionControls}, settings) {}

 private:
  // Enough for the largest length in the table, 98, and a two-digit number always fits the
  // record's byte.
  static constexpr int kLengthDigits = 2;

  const SymbologyRow& Row() const { return kSymbologies[shown_]; }
  OBRSymbologyOption& Record() const { return settings_.options.symbologies[shown_]; }
  bool HasLengths() const { return Row().lengths.highest != 0; }
  // Where the lengths are fixed their boxes are hidden, and what they hold must not block the
  // page.
  bool LengthsInOrder() const { return !HasLengths() || EnteredNumber(Item(kMinId)) <= EnteredNumber(Item(kMaxId)); }

  static void ComplainOfLengths() {
    ui::MessageBox(kOutOfRange, u"パラメーター エラー", {.icon = ui::StockIcon::kError});
  }

  void OnInit() override {
    // Added in table order, so that a position in the list is the symbology's number; Select and
    // SwitchSymbology depend on that.
    for (const SymbologyRow& symbology : kSymbologies) Item<ui::Choice>(kSymbologyId).AddEntry(symbology.name);
    for (const int id : {kMinId, kMaxId}) Item<ui::Edit>(id).SetLimit(kLengthDigits);
  }

  // Fills the controls from the record and hides those that the symbology has no use for. Hidden
  // ones are filled as well, so nothing of the previous symbology stays in them.
  void Display() override {
    Item<ui::Choice>(kSymbologyId).Select(static_cast<int>(shown_));
    Item<ui::Button>(kEnabledId).SetChecked(laser::IsEnabled(settings_.options, shown_));
    for (int id = kMinLabelId; id <= kMaxSpinId; ++id) Item(id).Show(HasLengths());
    for (const int id : {kFormatLabelId, kFormatId}) Item(id).Show(!Row().formats.empty());
    for (const int id : {kCheckLabelId, kCheckId}) Item(id).Show(!Row().checks.empty());
    Item(kOutputCheckId).Show(Row().can_output_check);

    SetSpinRanges();
    ShowNumber(Item(kMinId), Record().min);
    ShowNumber(Item(kMaxId), Record().max);
    ShowValue(Item<ui::Choice>(kFormatId), Row().formats, Record().format);
    ShowValue(Item<ui::Choice>(kCheckId), Row().checks, Record().check);
    Item<ui::Button>(kOutputCheckId).SetChecked(Record().output_check != 0);
    // Another pair of lengths is on show, so an earlier complaint no longer counts.
    complained_ = false;
  }

  // Depends on which symbologies are enabled as well as on the one shown: ITF starts at 4, but at
  // 2 when it is the only one enabled.
  void SetSpinRanges() const {
    const LengthRange& range = Row().lengths;
    const int lowest = laser::IsOnlyOneEnabled(settings_.options, shown_) ? range.lowest_when_alone : range.lowest;
    for (const int id : {kMinSpinId, kMaxSpinId}) Item<ui::Range>(id).SetRange(lowest, range.highest);
  }

  // Tests the order of the lengths before it stores anything, so a refusal leaves the record as it
  // was. The limits themselves are not tested here.
  bool Collect() override {
    if (!LengthsInOrder()) {
      ComplainOfLengths();
      return false;
    }
    OBRSymbologyOption& record = Record();
    if (HasLengths()) {
      record.min = static_cast<uint8_t>(EnteredNumber(Item(kMinId)));
      record.max = static_cast<uint8_t>(EnteredNumber(Item(kMaxId)));
    }
    record.format = static_cast<uint8_t>(ChosenValue(Item<ui::Choice>(kFormatId), Row().formats, record.format));
    record.check = static_cast<uint8_t>(ChosenValue(Item<ui::Choice>(kCheckId), Row().checks, record.check));
    // Where the box is hidden the byte keeps its value instead of taking the state of a control
    // that the user cannot see.
    if (Row().can_output_check) record.output_check = Item<ui::Button>(kOutputCheckId).IsChecked();
    return true;
  }

  void OnCommand(int id) override {
    if (id != kEnabledId) return;
    // Stored at once rather than in Collect, because the spin ranges set next are worked out from
    // the stored mask.
    laser::SetEnabled(settings_.options, shown_, Item<ui::Button>(kEnabledId).IsChecked());
    SetSpinRanges();
  }

  void OnNotice(const ui::Notice& notice) override {
    if (notice.type != ui::Notice::kChanged) return;
    if (notice.id == kSymbologyId) SwitchSymbology(static_cast<size_t>(notice.item));
    // Complains only when the lengths go from in order to out of order. The exchange yields the
    // old state and stores the new one, which the last operand then reads. With a minimum of 5,
    // stepping the maximum from 5 to 4 brings the message, going on to 3 does not, and returning
    // to 5 makes it possible again.
    if (notice.id == kMaxSpinId && !std::exchange(complained_, !LengthsInOrder()) && complained_) ComplainOfLengths();
  }

  // Collect writes to the record of `shown_`, so it must run before `shown_` changes. If it
  // refuses, the list is set back, since it already displays the new choice.
  void SwitchSymbology(size_t chosen) {
    if (!Collect()) {
      Item<ui::Choice>(kSymbologyId).Select(static_cast<int>(shown_));
      return;
    }
    shown_ = chosen;
    Display();
  }

  size_t shown_ = laser::kCode39;
  bool complained_ = false;  // of the lengths, since the spin last had them in order
};

}  // namespace

// Both pages work directly on the settings they are given, which must therefore outlive them.
PagePointer MakeReadCodesPage(Settings& settings) { return std::make_unique<ReadCodesPage>(settings); }
PagePointer MakeCodeOptionsPage(Settings& settings) { return std::make_unique<CodeOptionsPage>(settings); }

}  // namespace lasersetup
