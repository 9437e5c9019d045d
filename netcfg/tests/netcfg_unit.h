// A unit for the tests of the network tools, and short words for its files.
#pragma once

#include <fmt/core.h>

#include "netcfg/settingsfile/values.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"

namespace netcfg {

using namespace testing;
using Lines = std::vector<std::string>;

inline constexpr os::Path kApplyLog = u"\\Temp\\WLANLOG.TXT";
inline constexpr os::KeyPath kPassPhraseKey = os::LocalMachine(u"SOFTWARE\\VANTO\\WifiSettings");
inline constexpr os::KeyPath kParms = os::LocalMachine(u"Comm\\QM47BG1\\Parms");
inline constexpr os::KeyPath kTcpIp = os::LocalMachine(u"Comm\\QM47BG1\\Parms\\TcpIp");

inline void PutFile(os::Path path, std::string_view text) {
  ASSERT_TRUE(os::CreateFolders(os::FolderOf(path)));
  ASSERT_TRUE(os::WriteFile(path, os::TextBytes(text)));
}

// From lines with "|" between them.
inline std::string WithLineEnds(std::string_view lines) {
  std::string text;
  for (const std::string_view line : os::Split(lines, '|')) text.append(line).append("\r\n");
  return text;
}

inline void PutSettings(std::string_view lines) { PutFile(kSettingsFile, WithLineEnds(lines)); }

inline std::string TextOf(os::Path path) { return std::string(os::AsText(os::ReadFile(path).value_or({}))); }

// Only those that end with CR LF.
inline Lines LinesOf(os::Path path) {
  const std::string text = TextOf(path);
  Lines lines;
  for (const std::string_view line : os::Split(text, '\n')) {
    if (line.ends_with('\r')) lines.emplace_back(line.substr(0, line.size() - 1));
  }
  return lines;
}

class NetcfgUnit : public Test {
 protected:
  // Whatever the tools asked of the adapter, the card took nothing that a real one would refuse.
  void TearDown() override { EXPECT_THAT(unit_.Sim("wlan history"), Not(HasSubstr("violation"))); }

  bool Joins(std::string_view ssid) const {
    return unit_.AdvanceUntil([&] { return unit_.Sim("air status") == fmt::format("joined {}", ssid); }, 60s, 250ms);
  }

  // On the open network "TestNet", with the clock stopped.
  void BootJoined(std::string_view channel_and_level = "6 -65", std::string_view more_settings = "") {
    unit_.Sim(fmt::format("air add TestNet {} bssid=0200000000AB", channel_and_level));
    PutSettings(fmt::format("[STATIC]|SSID=TestNet|{}", more_settings));
    unit_.BootWithClockStopped();
    ASSERT_TRUE(Joins("TestNet"));
    unit_.Advance(30s);  // the card does not scan for a while after it has joined
  }

  test::Unit unit_;
};

}  // namespace netcfg
