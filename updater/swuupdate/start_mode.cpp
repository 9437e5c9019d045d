#include "updater/swuupdate/start_mode.h"

#include "updater/common/text.h"

namespace updater {
namespace {

constexpr Keyword<SwuStartMode> kSwitches[] = {
    {u"u", SwuStartMode::kInteractive},    {u"a", SwuStartMode::kResume},    {u"s", SwuStartMode::kAfterReset},
    {u"q", SwuStartMode::kResumeAndReset}, {u"b", SwuStartMode::kAutomatic},
};

}  // namespace

SwuStartMode ParseStartMode(std::u16string_view command_line) {
  SwuStartMode mode = SwuStartMode::kInteractive;
  for (const std::u16string& word : os::SplitCommandLine(command_line)) {
    if (!word.starts_with(u'/') && !word.starts_with(u'-')) continue;
    mode = FindKeyword(kSwitches, word.substr(1), Match::kBeginning).value_or(mode);
  }
  return mode;
}

}  // namespace updater
