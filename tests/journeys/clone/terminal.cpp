#include "tests/journeys/clone/terminal.h"

#include <fmt/core.h>

#include <cstring>
#include <sstream>

namespace journey {
namespace {

enum : int { kSsid = 1033, kWpa = 1048, kPsk = 1052, kPskKey = 1102, kPskCount = 1115 };

}  // namespace

std::string Terminal::Handheld(std::vector<std::string> words) const {
  const test::CommandResult result = test::Handheld(*this, words);
  if (result.status != 0) throw posix::ControlError(fmt::format("handheld {}: {}", words.at(0), result.errors));
  return result.output;
}

Lines LinesOf(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void Terminal::EnterNetwork() const {
  Start(u"\\Windows\\WifiSetup.exe", u"");
  screen.WaitForWindow("WifiSetup");
  screen.Click("基本設定");
  screen.Fill(kSsid, kNetwork);
  screen.Click(kWpa);
  screen.Click(kPsk);
  screen.Fill(kPskKey, kPassphrase);
  EXPECT_EQ(screen.Text(kPskCount), std::to_string(std::strlen(kPassphrase)));
  screen.Click(ui::kOk);
  EXPECT_EQ(screen.Foreground().text, "iniファイル保存オプション");
  screen.Click(ui::kOk);
  EXPECT_THAT(screen.MessageText(), HasSubstr("リセットが必要です"));
  screen.WithoutWaiting().Click(ui::kYes);
  AwaitBoot(2);
}

bool Terminal::Joins() const {
  if (!AdvanceUntil([&] { return Sim("air status") == fmt::format("joined {}", kNetwork); }, 60s, 250ms)) return false;
  Advance(2s);  // until the network service has given the card its key
  return true;
}

bool Terminal::CarriesAFrame() const {
  const std::string frame = "02004C4F4F5000A0C64700010800" + std::string(92, 'C');
  Sim("air forget");
  Sim("lan send " + frame);
  return AdvanceUntil([&] { return Sim("air history").find("heard " + frame) != std::string::npos; }, 5s);
}

}  // namespace journey
