#include "tests/journeys/network/network.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

namespace journey {
namespace {

using testing::StartsWith;

constexpr char kBssid[] = "02004C4F4F50";
// The card's key is the first half of what PBKDF2-HMAC-SHA1 makes of the pass phrase, salted with the network's name,
// in 4,096 rounds. An access point that held any other key would drop every frame of the unit.
constexpr char kPairwiseKey[] = "97D8BAEA82FDD913C25F337C06839E2D";

// WifiSetup's controls.
enum : int { kSsid = 1033, kWpa = 1048, kPsk = 1052, kPskKey = 1102, kPskCount = 1115 };

}  // namespace

void PutInRange(const test::Unit& unit) {
  unit.Sim(fmt::format("air add {} 6 {} bssid={} wpa={}", kNetwork, kLevel, kBssid, kPairwiseKey));
}

void BootAndEnterNetwork(const test::Unit& unit, const screen::Driver& screen) {
  unit.BootWithClockStopped();
  unit.Start(u"\\Windows\\WifiSetup.exe", u"");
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
  EXPECT_THAT(screen.MessageText(), StartsWith("iniファイルへの変更を有効にするためにはリセットが必要です。"));
  screen.WithoutWaiting().Click(ui::kYes);
  unit.AwaitBoot(2);
}

bool Joins(const test::Unit& unit) {
  if (!unit.AdvanceUntil([&] { return unit.Sim("air status") == fmt::format("joined {}", kNetwork); }, 60s, 250ms))
    return false;
  unit.Advance(2s);  // until the network service has given the card its key
  return true;
}

bool CarriesAFrame(const test::Unit& unit) {
  const std::string frame = fmt::format("{}00A0C64700010800", kBssid) + std::string(92, 'C');
  unit.TakeHistory("air");
  unit.Sim("lan send " + frame);
  return unit.AdvanceUntil(
      [&] {
        const std::vector<std::string> heard = unit.TakeHistory("air");
        return std::ranges::find(heard, "heard " + frame) != heard.end();
      },
      5s);
}

}  // namespace journey
