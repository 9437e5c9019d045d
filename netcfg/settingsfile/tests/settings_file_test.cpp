#include "netcfg/settingsfile/ini_reader.h"
#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/tests/netcfg_unit.h"

namespace netcfg {
namespace {

using namespace std::string_literals;

class SettingsFile : public NetcfgUnit {
 protected:
  bool Load(std::string_view text) {
    PutFile(kSettingsFile, text);
    log_ = WlanLog::WlanLogOpen(WlanLog::Mode::kTruncate);
    return ini_.emplace(log_).IniLoad(kSettingsFile);
  }
  std::string Value(std::string_view section, std::string_view key) const {
    return std::string(ini_->IniGetValue(section, key).value_or("(none)"));
  }

  WlanLog log_;
  std::optional<IniReader> ini_;
};

TEST_F(SettingsFile, ReadsLinesAsTheyStand) {
  ASSERT_TRUE(
      Load("early=1\r\n[WLAN]\r\nwlanpower=1\r\nWLANPOWER=2\r\nA=\r\nB=7\r\n;C=3\r\nD =4\r\nE= a=b \nno equals\r\n"
           "F=1\0lost\r\n[open\r\n[TCPIP]\r\nEMPTY=\r\n[wlan]\r\nLATE=5\r\nLAST=6"s));

  const std::tuple<const char*, const char*, const char*> kCases[] = {
      {"wlan", "WLANPOWER", "1"}, {"WLAN", "A", "(none)"}, {"WLAN", "B", "7"},     {"WLAN", ";C", "(none)"},
      {"WLAN", "D", "(none)"},    {"WLAN", "D ", "4"},     {"WLAN", "E", " a=b "}, {"WLAN", "F", "(none)"},
      {"WLAN", "LATE", "(none)"}, {"TCPIP", "LATE", "5"},  {"TCPIP", "EMPTY", ""}, {"TCPIP", "LAST", "(none)"},
  };
  for (const auto& [section, key, value] : kCases) EXPECT_EQ(Value(section, key), value) << key;
  EXPECT_EQ(ini_->IniKeyCount("WLAN"), 5U);
  EXPECT_EQ(ini_->IniGetEntry("WLAN", 1).value, "2");
  EXPECT_THAT(LinesOf(kApplyLog),
              ElementsAre("Out of Section:[early]", "KEY too long:[no equals]", "same saction:[wlan]"));
}

TEST_F(SettingsFile, KeepsItsLimits) {
  const std::string most(255, 'x');
  EXPECT_FALSE(Load(fmt::format("[{0}]\n{0}={0}\n[{0}x]\n{0}x=1\nV={0}x\n;{1}\nKEPT=1\n;{1}x\nLOST=1\n", most,
                                std::string(1021, 'x'))));
  EXPECT_EQ(Value(most, most), most);
  EXPECT_EQ(Value(most, "KEPT"), "1");
  EXPECT_EQ(ini_->IniKeyCount(most), 2U);
  EXPECT_THAT(LinesOf(kApplyLog),
              ElementsAre(AllOf(StartsWith("Section too long:[x"), SizeIs(253)), StartsWith("KEY too long:[x"),
                          StartsWith("DATA too long[x"), "line too long"));

  // The section takes 24 bytes, and each entry 12 + 4 + 256.
  std::string full = "[PARMS]\n";
  for (int entry = 0; entry < 226; ++entry) full += "K=" + most + "\n";
  EXPECT_TRUE(Load(full + "[" + most + "]\n"));
  EXPECT_EQ(ini_->IniKeyCount("PARMS"), 225U);
  EXPECT_THAT(LinesOf(kApplyLog), ElementsAre("alloc fale[2]", "alloc fail [4]"));
}

TEST_F(SettingsFile, IsAwaitedOnlyWhileItsStoreIsMissing) {
  const auto load_at_boot = [&](os::Path path) {
    unit_.RunSkippingWaits([&] {
      WlanLog log = WlanLog::WlanLogOpen(WlanLog::Mode::kTruncate);
      EXPECT_FALSE(IniReader(log, IniReader::Client::kFirstApplier).IniLoad(path));
    });
    return LinesOf(kApplyLog);
  };
  unit_.BootWithClockStopped();
  EXPECT_THAT(load_at_boot(u"\\Unmounted\\System Settings\\wifiapply.ini"),
              ElementsAre("Retry(3)", "Retry(3)", "Retry(3)", "Retry(3)", "Retry(3)", "Retry over"));
  EXPECT_THAT(load_at_boot(u"\\FlashDisk\\No Settings\\wifiapply.ini"), ElementsAre("WIFIAPPLY.INI not found"));
}

TEST_F(SettingsFile, LogsNoSecretFromASpoiltLine) {
  ASSERT_TRUE(Load("[STATIC]\r\nwpa_psk_key secret\r\nWPA_PEAP_PASS=" + std::string(300, '5') + "\r\n"));
  EXPECT_THAT(LinesOf(kApplyLog), ElementsAre("KEY too long:[wpa_psk_key]", "DATA too long[******]"));
}

TEST_F(SettingsFile, ProtectsValuesUnderThePassPhraseSetting) {
  EXPECT_EQ(ProtectValue("0123456789"), "396A279364D1239FAE0F");
  EXPECT_EQ(OpenValue("396a279364d1239fae0f"), "0123456789");
  EXPECT_EQ(OpenValue("396A2"), std::nullopt);
  EXPECT_EQ(OpenValue("39XY"), std::nullopt);

  ASSERT_TRUE(os::WriteString(kPassPhraseKey, u"SettingsPassPhrase", u"another"));
  EXPECT_NE(OpenValue("396A279364D1239FAE0F"), "0123456789");
  ASSERT_TRUE(os::DeleteKey(kPassPhraseKey));
  EXPECT_EQ(ProtectValue("0123456789"), std::nullopt);
  EXPECT_EQ(ProtectValue(""), "");
}

}  // namespace
}  // namespace netcfg
