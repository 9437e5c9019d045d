#include "camera/codesnap/settings_file.h"

#include <fmt/core.h>

#include <algorithm>

namespace codesnap {
namespace {

constexpr size_t kLongestWord = 1023;

// Any key is taken in any section. What a section does not give is 0.
struct Values {
  uint16_t enable = 0;
  uint16_t minimum = 0;
  uint16_t maximum = 0;
  uint16_t led = 0;
  uint16_t buzzer = 0;
  uint16_t vibrator = 0;
  uint16_t deliberation = 0;
};

struct Key {
  std::string_view word;
  uint16_t Values::*value;
  bool is_switch = false;
};

constexpr Key kKeys[] = {
    {"MIN", &Values::minimum},
    {"MAX", &Values::maximum},
    {"LED", &Values::led},
    {"DECODEDELIBERATION", &Values::deliberation},
    {"ENABLE", &Values::enable, true},
    {"BUZZER", &Values::buzzer, true},
    {"VIBRATOR", &Values::vibrator, true},
};

struct Section {
  std::string_view word;
  int key_lines;
};

// The symbologies come first, in their own order.
constexpr Section kSections[] = {
    {"QRCODE", 3}, {"DATAMATRIX", 3}, {"PDF417", 3}, {"INDICATOR", 3}, {"DECODEDELIBERATION", 1}};
constexpr size_t kIndicatorSection = 3;
constexpr size_t kDeliberationSection = 4;

using FileValues = std::array<Values, std::size(kSections)>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the text up to and with `end` off `text`, and gives its letters, in upper case, and its digits. An overlong
// word counts as none.
std::string TakeWord(std::string_view& text, char end) {
  std::string word;
  while (!text.empty()) {
    char c = text.front();
    text.remove_prefix(1);
    if (c == end) break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (IsDigit(c) || (c >= 'A' && c <= 'Z')) word += c;
    if (word.size() > kLongestWord) return {};
  }
  return word;
}

uint32_t LeadingNumber(std::string_view word) {
  uint32_t number = 0;
  for (size_t i = 0; i < word.size() && IsDigit(word[i]); ++i) number = number * 10 + (word[i] - '0');
  return number;
}

void TakeKeyLine(std::string_view& text, Values& values) {
  const auto key = std::ranges::find(kKeys, TakeWord(text, '='), &Key::word);
  if (key == std::end(kKeys)) return;
  const uint32_t number = LeadingNumber(TakeWord(text, '\n'));
  values.*key->value = static_cast<uint16_t>(key->is_switch ? number != 0 : number);
}

FileValues ReadValues(std::string_view text) {
  FileValues file{};
  for (size_t bracket = text.find('['); bracket != text.npos; bracket = text.find('[')) {
    text.remove_prefix(bracket + 1);
    const auto section = std::ranges::find(kSections, TakeWord(text, '\n'), &Section::word);
    if (section == std::end(kSections)) continue;
    for (int line = 0; line < section->key_lines; ++line) TakeKeyLine(text, file[section - kSections]);
  }
  return file;
}

SymbologySettings WithinLimits(const Values& values, const SymbologyFacts& facts) {
  const auto usable = [&](int32_t length) {
    return length >= 1 && length <= facts.longest && values.minimum <= values.maximum;
  };
  const int32_t maximum = usable(values.maximum) ? values.maximum : facts.default_maximum;
  const int32_t minimum = usable(values.minimum) && values.minimum <= maximum ? values.minimum : 1;
  return {values.enable, minimum, maximum};
}

}  // namespace

std::string FormatSettings(const Settings& settings) {
  std::string text;
  for (const Symbology symbology : kEverySymbology) {
    const SymbologySettings& own = settings.symbologies[symbology];
    text += fmt::format("[{}]\r\nEnable={:d}\r\nMin={}\r\nMax={}\r\n", kSymbologies[symbology].name, own.enabled(),
                        own.minimum, own.maximum);
  }
  text += fmt::format("[Indicator]\r\nLED={}\r\nBuzzer={}\r\nVibrator={}\r\n", settings.led, settings.buzzer,
                      settings.vibrator);
  return text + fmt::format("[Decode Deliberation]\r\nDecode Deliberation={}\r\n", settings.deliberation);
}

Settings ParseSettings(std::string_view text, const Settings& present, Capabilities capabilities) {
  const FileValues file = ReadValues(text);
  Settings settings = present;
  for (const Symbology symbology : kEverySymbology) {
    SymbologySettings& own = settings.symbologies[symbology];
    if (capabilities.Has(symbology)) {
      own = WithinLimits(file[symbology], kSymbologies[symbology]);
    } else {
      own.enable = 0;
    }
  }

  const Values& indicators = file[kIndicatorSection];
  settings.led = indicators.led <= kLedOnReadAndFailure ? int32_t{indicators.led} : int32_t{kLedOnRead};
  settings.buzzer = indicators.buzzer;
  settings.vibrator = indicators.vibrator;
  const int32_t deliberation = file[kDeliberationSection].deliberation;
  settings.deliberation = deliberation <= kMostDeliberation ? deliberation : kUsualDeliberation;
  return settings;
}

}  // namespace codesnap
