/*
 * Picks this program's numeric settings out of INI text and locates the file that holds them.
 * ParseOptions eats its view from the front, one comment, blank line, section or key per turn, and
 * kKeys ties each key name to the field it fills.
 */
#include "camera/snapreader/options.h"

#include <algorithm>
#include <cstdlib>

#include "camera/common/take_text.h"
#include "platform/files/file_system.h"

namespace reader {
namespace {

constexpr size_t kLongestValue = 62;

struct Key {
  std::string_view name;
  int32_t Options::*value;
};

constexpr Key kKeys[] = {
    {"Timeout", &Options::timeout_ms},
    {"Add Suffix", &Options::suffix},
    {"ExposureMode", &Options::exposure_mode},
    {"Output", &Options::output},
};

using camera::TakeUpTo;

// The copy supplies the terminator that strtol needs and a view lacks. "500ms" gives 500, and a
// value without a leading number gives 0.
int32_t LeadingNumber(std::string_view value) {
  return static_cast<int32_t>(std::strtol(std::string(value.substr(0, kLongestValue)).c_str(), nullptr, 10));
}

}  // namespace

Options ParseOptions(std::string_view text) {
  constexpr std::string_view kLineEnds = "\r\n";
  std::optional<Options> found;
  bool in_our_section = false;
  while (!text.empty()) {
    const char first = text.front();
    if (first == ';' || kLineEnds.find(first) != kLineEnds.npos) {
      TakeUpTo(text, kLineEnds);
    } else if (first == '[') {
      const std::string_view section = TakeUpTo(text, "]").substr(1);
      in_our_section = section == "SnapReader" || section == "Read2D";
    } else {
      const auto key = std::ranges::find(kKeys, TakeUpTo(text, "="), &Key::name);
      const std::string_view value = TakeUpTo(text, kLineEnds);
      // Checked only after key and value have been taken, so that an ignored line still moves the
      // text forward.
      if (!in_our_section || key == std::end(kKeys)) continue;
      // "Output=1" alone therefore yields a timeout of 0, not 3000.
      if (!found) found = Options{0, 0, 0, 0};
      *found.*key->value = LeadingNumber(value);
    }
  }
  return found.value_or(Options{});
}

std::u16string SettingsFilePath() {
  for (const os::FileInfo& entry : os::ListFolder(u"\\").value_or({})) {
    // Windows CE marks mounted storage with the temporary attribute, so an ordinary folder of that
    // name is passed over.
    if (entry.is_folder() && (entry.attributes & os::attribute::kTemporary) && entry.name.starts_with(u"FlashDisk")) {
      return u"\\" + entry.name + u"\\System Settings\\SnapSetup.ini";
    }
  }
  return u"\\";
}

}  // namespace reader
