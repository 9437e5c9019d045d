/*
 * Converts Settings to and from the INI text in the settings folder on the flash store. One table
 * ties section and key names to byte positions in Settings, and both the writer and the parser
 * walk it, so a new option needs only a new row. Reading lays the values it finds over the
 * caller's Settings without a range check, so what comes back still has to go through
 * ValidateOptions. Writing builds the whole text first and replaces the old file through a
 * temporary one.
 */
#include "laser/lasercore/settings_file.h"

#include <fmt/core.h>

#include <optional>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"

namespace laser {
namespace {

constexpr std::string_view kFirstLine = "#MR-4800/KV-300 LaserCore.dll Version 1.03\r\n";
constexpr os::Path kFileName = u"OBRDRV.ini";
constexpr os::Path kTemporaryName = u"OBRDRV.tmp";

// Line lengths are measured without the '\n' but with the '\r', here and in kShortestLine.
constexpr size_t kLongestLine = 1023;
// With its '\r' counted, "A=1" has four characters and is skipped, while "[AB]" has five and is
// still looked at.
constexpr size_t kShortestLine = 5;
// Counts digits, leading zeros included, and says nothing about the size of the number.
constexpr size_t kMostDigits = 255;

// Where a value lies in Settings. A symbology's record stands for five keys, each its row's key and an ending.
struct Target {
  size_t offset;
  size_t size;
  // Matters only for writing, where it decides whether the top bit prints as a minus sign.
  bool is_signed = false;
};

constexpr Target Byte(size_t offset) { return {offset, 1}; }
constexpr Target Word(size_t offset) { return {offset, 4, true}; }
constexpr Target RecordOf(Symbology symbology) {
  return {offsetof(Settings, options.symbologies) + symbology * sizeof(OBRSymbologyOption), sizeof(OBRSymbologyOption)};
}
// Unsigned, unlike the other four-byte values, so a mask with its top bit set is written as a
// positive number.
constexpr Target kReadableCodes{offsetof(Settings, options.readable_codes), 4};
// In the order of the record's bytes from `min` on, because ForEachKey moves one byte ahead per
// ending. "CODE39_CHKD" is thus the byte at `min` + 3.
constexpr std::array<std::string_view, kSymbologyFields.size()> kRecordEndings{"MIN", "MAX", "OUTFORMAT", "CHKD",
                                                                               "CHKCH"};

// Marks rows that are read but not written, so a file with such names has the current ones after
// the next save.
constexpr bool kOlderName = false;

struct Row {
  std::string_view section;
  std::string_view key;
  Target target;
  bool written = true;
};

// The order is that of the written file. Rows of one section must stay together, since Format
// compares a section only with the one before it and would otherwise repeat the header. Keys are
// unique only within a section: "READMODE" is the read mode in one and the readable codes in
// another.
constexpr Row OBRConfigTable[] = {
    {"Readable Bar Code", "READCODE", kReadableCodes},
    {"CODE 39 Option", "CODE39_", RecordOf(kCode39)},
    {"NW 7 Option", "NW7_", RecordOf(kNw7)},
    {"WPC Addon Option", "WPCADDON_", RecordOf(kWpcAddon)},
    {"WPC Option", "WPC_", RecordOf(kWpc)},
    {"UPC-E Addon Option", "UPCEADDON_", RecordOf(kUpceAddon)},
    {"UPC-E Option", "UPCE_", RecordOf(kUpce)},
    {"IDF Option", "IDF_", RecordOf(kIdf)},
    {"ITF Option", "ITF_", RecordOf(kItf)},
    {"CODE 93 Option", "CODE93_", RecordOf(kCode93)},
    {"CODE 128 Option", "CODE128_", RecordOf(kCode128)},
    {"MSI Option", "MSI_", RecordOf(kMsi)},
    {"IATA Option", "IATA_", RecordOf(kIata)},
    {"RSS-14 Option", "RSS14_", RecordOf(kRss14)},
    {"RSS Limited Option", "RSSLTD_", RecordOf(kRssLimited)},
    {"RSS Expanded Option", "RSSEXP_", RecordOf(kRssExpanded)},
    {"RSS-14 Stacked Option", "RSS14S_", RecordOf(kRss14Stacked)},
    {"RSS Expanded Stacked Option", "RSSEXPS_", RecordOf(kRssExpandedStacked)},
    {"Read Mode Option", "READMODE", Byte(offsetof(Settings, options.read_mode))},
    {"Gain Option", "GAIN", Byte(offsetof(Settings, options.gain))},
    {"Buzzer Control Option", "BUZZER", Byte(offsetof(Settings, options.buzzer))},
    {"Led Control Option", "LEDCTRL", Byte(offsetof(Settings, options.led))},
    {"OutBuff Control Option", "OUTBUFF", Byte(offsetof(Settings, options.output))},
    {"Suff Char Option", "ENDCODE", Byte(offsetof(Settings, options.suffix))},
    {"Multi Step Reading Option", "MULTISTEP", Byte(offsetof(Settings, options.multi_step))},
    {"Comp Counter Option", "CMPCNT", Word(offsetof(Settings, options.compare_count))},
    {"Read Counter Option", "READCNT", Word(offsetof(Settings, options.read_count))},
    {"Scan Time Option", "SCANTIME", Word(offsetof(Settings, options.scan_time))},
    {"Scan Time Option", "FILTERMODE", Word(offsetof(Settings, options.filter))},
    {"Scan Time Option", "FILTERCNT", Word(offsetof(Settings, options.filter_timer))},
    {"Vibrator Control Option", "VIBRATOR", Word(offsetof(Settings, options.vibrator))},
    {"Scanning Key Option", "KEY", Word(offsetof(Settings, options.keys))},
    {"Laser Swing Option", "SWING", Word(offsetof(Settings, options.swing))},
    {"Laser Focus Option", "FOCUS", Word(offsetof(Settings, options.focus))},
    {"Notification Option", "NOTIFICATION", Word(offsetof(Settings, options.notification))},
    {"Decode Level Option", "LEVEL", Word(offsetof(Settings, options.decode_level))},
    {"Decode Customise Option", "BARWIDTH", Word(offsetof(Settings, customise.bar_width))},
    {"Decode Customise Option", "MARGINCHECK", Word(offsetof(Settings, customise.margin_check))},
    {"Learning Decode Option", "LEARNING", Word(offsetof(Settings, customise.learning))},

    {"SCAN Support CODE", "READMODE", kReadableCodes, kOlderName},
    {"WPCA Option", "WPCA_", RecordOf(kWpcAddon), kOlderName},
    {"UPCA Option", "UPCA_", RecordOf(kUpceAddon), kOlderName},
    {"UPC Option", "UPC_", RecordOf(kUpce), kOlderName},
    {"IDF 2of5 Option", "INDSTR2_5_", RecordOf(kIdf), kOlderName},
    {"ITF 2of5 Option", "INTLEV2_5_", RecordOf(kItf), kOlderName},
    {"IATA Option", "IAIA_", RecordOf(kIata), kOlderName},
    {"Read Mode Control Option", "READCTRLMODE", Byte(offsetof(Settings, options.multi_step)), kOlderName},
    {"Comp Counnter Option", "CMPCNT", Word(offsetof(Settings, options.compare_count)), kOlderName},
    {"Read Counnter Option", "READCNT", Word(offsetof(Settings, options.read_count)), kOlderName},
};

// Calls `visit` once for a plain row and five times for a symbology's row. The latter is
// recognised by its size alone, so no plain target may be as large as OBRSymbologyOption. A
// composed key is a temporary string that lives only until `visit` returns, so the visitor must
// not keep the view.
template <typename Visit>
void ForEachKey(const Row& row, Visit visit) {
  if (row.target.size != sizeof(OBRSymbologyOption)) return visit(row.key, row.target);
  size_t offset = row.target.offset + offsetof(OBRSymbologyOption, min);
  for (const std::string_view ending : kRecordEndings) visit(fmt::format("{}{}", row.key, ending), Byte(offset++));
}

std::string Format(const Settings& settings) {
  std::string text(kFirstLine);
  std::string_view section;
  for (const Row& row : OBRConfigTable) {
    // Comes before the section is compared, so that skipped rows leave no empty headers.
    if (!row.written) continue;
    if (row.section != section) text += fmt::format("{}[{}]\r\n", section.empty() ? "" : "\r\n", row.section);
    section = row.section;
    ForEachKey(row, [&](std::string_view key, Target target) {
      // Must start at zero: a one-byte target fills only the first byte, which is the lowest on
      // this little-endian layout, and the other three have to count as nothing.
      uint32_t word = 0;
      os::CopyBytes(os::MutableBytesOf(word), os::BytesOf(settings).subspan(target.offset, target.size));
      // Both branches widen to int64_t, so the bits 0xFFFFFFFF print as -1 for a signed target and
      // as 4294967295 for an unsigned one.
      text += fmt::format("{}={}\r\n", key, target.is_signed ? int64_t{static_cast<int32_t>(word)} : word);
    });
  }
  return text;
}

// Only the digits count: existing files rely on that for blanks and signs.
std::optional<uint32_t> ParseDigits(std::string_view text) {
  // Wraps modulo 2^32 without a failure: "4294967297" gives 1.
  uint32_t value = 0;
  size_t digits = 0;
  for (const char c : text.substr(0, text.find('\r'))) {
    if (c < '0' || c > '9') continue;
    value = value * 10 + (c - '0');
    ++digits;
  }
  // No digits at all is a valid 0, so "GAIN=" stores 0. Only an overlong number makes the line
  // count for nothing.
  return digits <= kMostDigits ? std::optional(value) : std::nullopt;
}

// The key must match exactly, with its case and without blanks before the '='. Unknown keys, and
// keys ahead of the first header, match no row and are passed over.
void ParseKeyLine(std::string_view section, std::string_view line, Settings& settings) {
  const size_t equals = line.find('=');
  const auto value = equals == std::string_view::npos ? std::nullopt : ParseDigits(line.substr(equals + 1));
  if (!value) return;
  for (const Row& row : OBRConfigTable) {
    if (row.section != section) continue;
    ForEachKey(row, [&](std::string_view key, Target target) {
      if (key != line.substr(0, equals)) return;
      // A one-byte target has room only for the low byte, so "GAIN=300" stores 44.
      os::CopyBytes(os::MutableBytesOf(settings).subspan(target.offset, target.size), os::BytesOf(*value));
    });
  }
}

// Stores values as it goes: after kLineTooLong, `settings` already holds those of the earlier
// lines. When a key occurs twice, the later line wins.
FileReading Parse(std::string_view text, Settings& settings) {
  std::string_view section;
  for (;;) {
    // Without a further '\n' the line is the whole rest, possibly empty, which is how the end is
    // recognised below.
    const std::string_view line = text.substr(0, text.find('\n'));
    if (line.size() > kLongestLine) return FileReading::kLineTooLong;
    if (line.size() == text.size()) return FileReading::kRead;  // A last line without its end may have been cut.
    text.remove_prefix(line.size() + 1);

    // Drops blank lines, which still hold their '\r', and comments. The first line is one of
    // these, so its version is not compared.
    if (line.size() < kShortestLine || line.starts_with('#')) continue;
    if (!line.starts_with('[')) {
      ParseKeyLine(section, line, settings);
    } else if (const size_t end = line.find(']'); end != std::string_view::npos) {
      // A header without a ']' does not get here and leaves the previous section in force.
      section = line.substr(1, end - 1);
    }
  }
}

// Nothing when no flash store is mounted. Windows CE marks the root folders of mounted stores with
// the temporary attribute, which tells them from an ordinary folder of the same name.
std::optional<std::u16string> SettingsFolder() {
  std::u16string folder = os::ReadString(os::LocalMachine(u"Drivers\\VANTO"), u"SettingFolder").value_or({});
  if (folder.empty() || folder.size() >= os::kMaxPath) folder = u"System Settings";
  for (const os::FileInfo& entry : os::ListFolder(u"\\").value_or({})) {
    const bool is_store = entry.is_folder() && (entry.attributes & os::attribute::kTemporary) != 0;
    // The first match is taken, and a name such as "FlashDisk2" matches too.
    if (is_store && entry.name.starts_with(u"FlashDisk")) return os::JoinPath(u"\\" + entry.name, folder);
  }
  return std::nullopt;
}

}  // namespace

FileReading ReadSettingsFile(Settings& settings) {
  const auto folder = SettingsFolder();
  if (!folder) return FileReading::kNoFile;
  // Creating the folder is left to the reader; WriteSettingsFile expects it to exist.
  os::CreateFolders(*folder).Ignore();
  const auto text = os::ReadFile(os::JoinPath(*folder, kFileName));
  return text ? Parse(os::AsText(*text), settings) : FileReading::kNoFile;
}

bool WriteSettingsFile(const Settings& settings) {
  const auto folder = SettingsFolder();
  if (!folder) return false;
  // In the same folder as the final file, so that the move stays within one volume.
  const std::u16string temporary = os::JoinPath(*folder, kTemporaryName);
  if (os::WriteFile(temporary, os::TextBytes(Format(settings))) &&
      os::MoveFileOver(temporary, os::JoinPath(*folder, kFileName))) {
    return true;
  }
  // Reached when either step failed; a partly written temporary file must not stay behind.
  os::DeleteFile(temporary).Ignore();
  return false;
}

}  // namespace laser
