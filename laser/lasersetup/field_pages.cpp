// The pages whose controls each stand for one field of the settings.
#include "laser/lasersetup/setup_page.h"

namespace lasersetup {
namespace {

constexpr ListEntry kReadModes[] = {{0, u"単発読み"}, {1, u"連続読み"}};
constexpr ListEntry kSwings[] = {
    {0, u"振れ角ﾓｰﾄﾞ ｵﾌ"}, {1, u"振れ角ﾓｰﾄﾞ 大"}, {2, u"振れ角ﾓｰﾄﾞ 中"}, {3, u"振れ角ﾓｰﾄﾞ 小"}};
constexpr ListEntry kFocuses[] = {{0, u"ﾚｰｻﾞ ﾌｫｰｶｽ ｵﾌ"}, {1, u"ﾚｰｻﾞ ﾌｫｰｶｽ ｵﾝ"}};
constexpr ListEntry kOutputs[] = {
    {OBR_TO_BUFFER, u"OBRﾊﾞｯﾌｧ出力"}, {OBR_TO_CLIPBOARD, u"ｸﾘｯﾌﾟﾎﾞｰﾄﾞ出力"}, {OBR_TO_KEYBOARD, u"ｷｰﾎﾞｰﾄﾞ出力"}};
constexpr ListEntry kSuffixes[] = {{OBR_SUFFIX_CR, u"追加ｺｰﾄﾞ CR"},
                                   {OBR_SUFFIX_LF, u"追加ｺｰﾄﾞ LF"},
                                   {OBR_SUFFIX_CRLF, u"追加ｺｰﾄﾞ CR+LF"},
                                   {OBR_SUFFIX_TAB, u"追加ｺｰﾄﾞ TAB"},
                                   {OBR_SUFFIX_NONE, u"追加ｺｰﾄﾞ ｵﾌ"}};
constexpr ListEntry kLevels[] = {{0, u"ﾃﾞｺｰﾄﾞﾚﾍﾞﾙ 標準"}, {1, u"ﾃﾞｺｰﾄﾞﾚﾍﾞﾙ 高度"}};
constexpr ListEntry kMultiSteps[] = {{0, u"通常読み"}, {1, u"段数読み"}};
constexpr ListEntry kFilters[] = {{0, u"ﾌｨﾙﾀ ｵﾌ"}, {1, u"ｿﾌﾄﾌｨﾙﾀ ｵﾝ"}, {2, u"ﾊｰﾄﾞﾌｨﾙﾀ ｵﾝ"}, {3, u"ｿﾌﾄ+ﾊｰﾄﾞﾌｨﾙﾀ ｵﾝ"}};
constexpr ListEntry kGains[] = {{0, u"ｹﾞｲﾝ ﾓｰﾄﾞ0"}, {1, u"ｹﾞｲﾝ ﾓｰﾄﾞ1"}, {2, u"ｹﾞｲﾝ ﾓｰﾄﾞ2"}, {3, u"ｹﾞｲﾝ ﾓｰﾄﾞ3"}};
constexpr ListEntry kLearnings[] = {{0, u"ﾃﾞｺｰﾀﾞ学習機能 ｵﾌ"}, {1, u"ﾃﾞｺｰﾀﾞ学習機能 ｵﾝ"}};
constexpr ListEntry kLeds[] = {{0, u"LED ｵﾌ"}, {1, u"LED ｵﾝ"}, {2, u"LED ｵﾝ (ｴﾗｰ時除く)"}};
constexpr ListEntry kBuzzers[] = {{0, u"ﾌﾞｻﾞｰ ｵﾌ"}, {1, u"ﾌﾞｻﾞｰ ｵﾝ"}};
constexpr ListEntry kVibrators[] = {{0, u"ﾊﾞｲﾌﾞﾚｰﾀｰ ｵﾌ"}, {1, u"ﾊﾞｲﾌﾞﾚｰﾀｰ ｵﾝ"}};

// A byte or a word of the settings.
class Field {
 public:
  Field(uint8_t& byte) : byte_(&byte) {}
  Field(int32_t& word) : word_(&word) {}

  int32_t Get() const { return byte_ ? *byte_ : *word_; }
  void Set(int32_t value) const {
    if (byte_) *byte_ = static_cast<uint8_t>(value);
    if (word_) *word_ = value;
  }

 private:
  uint8_t* byte_ = nullptr;
  int32_t* word_ = nullptr;
};

struct ListRow {
  int id;
  Field field;
  ValueList entries;
};

// Its spin has the next id.
struct NumberRow {
  int id;
  Field field;
  std::u16string_view label;
  int highest;
};

struct Cell {
  ui::Rect portrait;
  ui::Rect landscape;
};

Cell CellAt(int index, int columns) {
  const int column = index % columns;
  const int row = index / columns;
  const auto place = [&](int page_width, int margin, int pitch) {
    const int width = (page_width - margin) / columns;
    return ui::At(margin + column * width, 10 + row * pitch, width - margin, 20);
  };
  // Two lists fit side by side on the upright screen only with the narrowest of margins.
  return {place(ui::kPortraitScreen.width, columns == 1 ? 14 : 4, 36), place(ui::kLandscapeScreen.width, 14, 27)};
}

class FieldPage : public SetupPage {
 public:
  FieldPage(std::u16string_view title, Settings& settings, std::vector<ListRow> lists,
            std::vector<NumberRow> numbers = {})
      : SetupPage({.title = title}, settings), lists_(std::move(lists)), numbers_(std::move(numbers)) {}

 private:
  static constexpr int kNumberWidth = 26;
  static constexpr int kSpinWidth = 16;

  void OnInit() override {
    const int columns = numbers_.empty() ? 1 : 2;
    int index = 0;
    for (const ListRow& row : lists_) {
      const Cell cell = CellAt(index++, columns);
      Add({ui::kComboBox, row.id, u"", cell.portrait, ui::kPlain, cell.landscape});
    }
    for (const NumberRow& row : numbers_) AddNumber(row, CellAt(index++, columns));
  }

  void AddNumber(const NumberRow& row, const Cell& cell) const {
    const auto label = [](ui::Rect in) {
      return ui::Rect{in.left, in.top, in.right - kNumberWidth - kSpinWidth, in.bottom};
    };
    const auto edit = [&](ui::Rect in) { return ui::At(label(in).right, in.top, kNumberWidth, in.Height()); };
    const auto spin = [&](ui::Rect in) { return ui::At(edit(in).right, in.top, kSpinWidth, in.Height()); };
    Add({ui::kLabel, ui::kNoId, row.label, label(cell.portrait), ui::kPlain, label(cell.landscape)});
    Add<ui::Edit>({ui::kEdit, row.id, u"", edit(cell.portrait), ui::kDigitsOnly, edit(cell.landscape)}).SetLimit(2);
    Add<ui::Range>({ui::kSpin, row.id + 1, u"", spin(cell.portrait), ui::kPlain, spin(cell.landscape)})
        .SetRange(1, row.highest);
  }

  void Display() override {
    for (const ListRow& row : lists_) ShowValue(Item<ui::Choice>(row.id), row.entries, row.field.Get());
    for (const NumberRow& row : numbers_) ShowNumber(Item(row.id), row.field.Get());
  }

  bool Collect() override {
    for (const ListRow& row : lists_)
      row.field.Set(ChosenValue(Item<ui::Choice>(row.id), row.entries, row.field.Get()));
    for (const NumberRow& row : numbers_) row.field.Set(EnteredNumber(Item(row.id)));
    return true;
  }

  const std::vector<ListRow> lists_;
  const std::vector<NumberRow> numbers_;
};

struct KeyRow {
  int32_t bit;
  std::u16string_view name;
};

constexpr KeyRow kKeys[] = {
    {OBR_KEY_LEFT_TRIGGER, u"左ﾄﾘｶﾞｰｷｰ"},
    {OBR_KEY_RIGHT_TRIGGER, u"右ﾄﾘｶﾞｰｷｰ"},
    {OBR_KEY_LEFT, u"左ｷｰ"},
    {OBR_KEY_RIGHT, u"右ｷｰ"},
    {OBR_KEY_UP, u"上ｷｰ"},
    {OBR_KEY_DOWN, u"下ｷｰ"},
    {OBR_KEY_GRIP, u"ﾄﾘｶﾞｰｸﾞﾘｯﾌﾟ"},
    {OBR_KEY_CENTRE_TRIGGER, u"ｾﾝﾀｰﾄﾘｶﾞ"},
};

class KeysPage : public SetupPage {
 public:
  explicit KeysPage(Settings& settings) : SetupPage({.title = u"読取ｷｰ"}, settings) {}

 private:
  static int IdOf(const KeyRow& key) { return 1600 + static_cast<int>(&key - kKeys); }

  void OnInit() override {
    for (int index = 0; const KeyRow& key : kKeys) {
      const Cell cell = CellAt(index++, 2);
      Add({ui::kCheckBox, IdOf(key), key.name, cell.portrait, ui::kPlain, cell.landscape});
    }
  }

  void Display() override {
    for (const KeyRow& key : kKeys) Item<ui::Button>(IdOf(key)).SetChecked((settings_.options.keys & key.bit) != 0);
  }

  bool Collect() override {
    settings_.options.keys = 0;
    for (const KeyRow& key : kKeys) settings_.options.keys |= Item<ui::Button>(IdOf(key)).IsChecked() ? key.bit : 0;
    return true;
  }
};

}  // namespace

PagePointer MakeActionPage(Settings& settings) {
  OBROptionBlock& options = settings.options;
  return std::make_unique<FieldPage>(u"ｽｷｬﾅ動作", settings,
                                     std::vector<ListRow>{
                                         {1300, options.read_mode, kReadModes},
                                         {1301, options.swing, kSwings},
                                         {1302, options.focus, kFocuses},
                                         {1303, options.output, kOutputs},
                                         {1304, options.suffix, kSuffixes},
                                         {1305, options.decode_level, kLevels},
                                         {1306, options.multi_step, kMultiSteps},
                                         {1307, options.filter, kFilters},
                                     },
                                     std::vector<NumberRow>{
                                         {1310, options.compare_count, u"照合回数", 9},
                                         {1312, options.read_count, u"読取回数", 9},
                                         {1314, options.scan_time, u"ｽｷｬﾝ時間", 9},
                                         {1316, options.filter_timer, u"ﾌｨﾙﾀ開始", 8},
                                     });
}

PagePointer MakeSecondActionPage(Settings& settings) {
  return std::make_unique<FieldPage>(
      u"ｽｷｬﾅ動作2", settings,
      std::vector<ListRow>{{1400, settings.options.gain, kGains}, {1401, settings.learning, kLearnings}});
}

PagePointer MakeNotificationPage(Settings& settings) {
  OBROptionBlock& options = settings.options;
  return std::make_unique<FieldPage>(
      u"読取通知", settings,
      std::vector<ListRow>{
          {1500, options.led, kLeds}, {1501, options.buzzer, kBuzzers}, {1502, options.vibrator, kVibrators}});
}

PagePointer MakeKeysPage(Settings& settings) { return std::make_unique<KeysPage>(settings); }

}  // namespace lasersetup
