/*
 * Checks the settings model without any window: what is accepted from a file, what the network
 * form makes of it and what is written back. The SetupModel tests build a Setup from a few lines
 * of text, change or save it, and compare fields or the resulting file. The EntryRules tests call
 * the correction functions for typed text directly, with the caret as part of the input and the
 * result.
 */
#include <set>

#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/tests/netcfg_unit.h"
#include "netcfg/wifisetup/model/entry_rules.h"
#include "netcfg/wifisetup/model/network_form.h"
#include "netcfg/wifisetup/model/settings_file.h"
#include "platform/testing/faults.h"

namespace netcfg {
namespace {

using enum GroupChoice;

class SetupModel : public NetcfgUnit {
 protected:
  // Starts from the defaults for 11 channels and lays the given lines over them, with "|" standing
  // for a line end. The copy is taken after reading, because that is what a kept group is written
  // from.
  static netcfg::Setup Read(std::string_view lines) {
    WlanLog no_log;
    IniReader ini(no_log);
    ini.Feed(WithLineEnds(lines));
    netcfg::Setup setup{.settings = LoadDefaults(11)};
    ReadSettingsFile(ini, setup.settings, setup.flags);
    setup.settings_as_read = setup.settings;
    return setup;
  }

  // The file from the line `first` on, with "|" between its lines.
  static std::string WrittenFrom(std::string_view first) {
    std::string text;
    for (const std::string& line : LinesOf(kSettingsFile)) {
      // Nothing is added until the first line matches, then every line is. A blank line in the
      // file therefore shows up as "||".
      if (!text.empty() || line == first) text += (text.empty() ? "" : "|") + line;
    }
    return text;
  }
};

TEST_F(SetupModel, TakesOnlyValuesOfTheRightForm) {
  // Of the WLAN values only WLANPOWER=0 is taken. A letter, an empty value, a level of 72 without
  // its minus sign and a negative scan time all leave the default, and WIFIAPPLY stays 1.
  const WlanSettings read = Read(
                                "[WLAN]|WLANPOWER=0|POWERSAVE=x|BandConfig=|WIFIAPPLY=0|RoamingRSSILevel=72|"
                                "MAX_SCAN_TIME=-5|[STATIC]|SSID=x" +
                                os::ToMultibyte(std::u16string(16, u'無')))
                                .settings;
  EXPECT_THAT(read.wlan, FieldsAre(0, 1, 1, 1, -78, 15, 1, 105, "123456789AB", "WIFISETUP", 1, ""));
  // An SSID holds at most 32 bytes. A character that would straddle the limit is left out whole,
  // so 31 remain.
  EXPECT_EQ(read.network.ssid.size(), 31U);
  // A lone minus sign passes as a number and reads as 0.
  EXPECT_EQ(Read("[WLAN]|RoamingRSSILevel=-").settings.wlan.roaming_level, 0);
  EXPECT_EQ(LoadDefaults(0).wlan.channels, "123456789ABCD");
  EXPECT_EQ(FitField(u"a無線", 4), os::ToMultibyte(u"a無"));
  // The text ends at the line break, so a pasted name cannot add a line of its own to the file.
  EXPECT_EQ(FitField(u"Net\r\nSECURITY=NONE", 32), "Net");
}

TEST_F(SetupModel, WritesEachAuthenticationBackThroughTheForm) {
  const std::string key = *ProtectValue("0123456789"), password = *ProtectValue("pass word");
  const auto section = [&](std::string_view lines) {
    // {0} stands for the protected key and {1} for the protected password. The format is known
    // only at run time, hence fmt::runtime.
    return "[STATIC]|SSID=Net|ADHOC=0|" + fmt::format(fmt::runtime(lines), key, password);
  };
  const auto through_form = [](const std::string& lines) {
    netcfg::Setup setup = Read(lines);
    NetworkForm::From(setup.settings.network).Collect(setup.settings.network, setup.flags);
    EXPECT_FALSE(setup.flags.wep_key_too_short || setup.flags.psk_too_short);
    // The choices are in the order network, tcpip, wlan. Deleting the last two makes [STATIC] the
    // last section, so WrittenFrom returns nothing else.
    EXPECT_EQ(WriteSettingsFile(setup, {kSave, kDelete, kDelete}), WriteResult::kDone);
    EXPECT_EQ(setup.settings.network.key + setup.settings.network.password, "");
    return WrittenFrom("[STATIC]");
  };

  // The same key appears in both forms, with the old index one lower: KEYINDEX=2 goes with
  // WEP_OPEN_KEYINDEX=3.
  constexpr char kOpen[] = "SECURITY=WEP|AUTH=OPEN|WEP=1|KEYINDEX=2|KEYDATA={0}|WEP_OPEN_KEYINDEX=3|WEP_OPEN_KEY={0}";
  for (const char* lines : {
           "SECURITY=NONE|AUTH=NONE|WEP=0",
           kOpen,
           "SECURITY=WEP|AUTH=SHARED|WEP_SHARED_KEYINDEX=4|WEP_SHARED_KEY={0}",
           "SECURITY=WEP|AUTH=MD5|WEP_MD5_KEYINDEX=1|WEP_MD5_KEY={0}|WEP_MD5_USER=u|WEP_MD5_PASS={1}|WEP_MD5_DOMAIN=d",
           "SECURITY=WEP|AUTH=PEAP|WEP_PEAP_USER=u|WEP_PEAP_PASS={1}|WEP_PEAP_DOMAIN=d|WEP_PEAP_VALIDATESERVER=0",
           "SECURITY=WEP|AUTH=TLS|WEP_TLS_USER=u|WEP_TLS_CERTIFICATE=c|WEP_TLS_DOMAIN=d|WEP_TLS_VALIDATESERVER=1",
           "SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY={1}",
           "SECURITY=WPA|AUTH=PEAP|WPA_PEAP_USER=u|WPA_PEAP_PASS={1}|WPA_PEAP_DOMAIN=|WPA_PEAP_VALIDATESERVER=1",
           "SECURITY=WPA|AUTH=TLS|WPA_TLS_USER=u|WPA_TLS_CERTIFICATE=c|WPA_TLS_DOMAIN=d|WPA_TLS_VALIDATESERVER=0",
       }) {
    EXPECT_EQ(through_form(section(lines)), section(lines));
  }
  // A file with only the old keys comes back as open WEP in full, because the form gives it a
  // security and an authentication.
  EXPECT_EQ(through_form(section("WEP=1|KEYINDEX=2|KEYDATA={0}")), section(kOpen));
  EXPECT_THAT(through_form(section("SECURITY=wep|AUTH=shared|WEP_SHARED_KEY={0}")), HasSubstr("AUTH=SHARED"));
}

TEST_F(SetupModel, KeepsAStoredPreSharedKeyThatCannotBeShown) {
  // The stored key, whether the entry masks it, and whether OK refuses it as too short.
  const std::tuple<std::string, bool, bool> kCases[] = {
      {std::string(70, 'k'), false, false},
      {std::string(127, 'k'), false, false},
      {std::string(63, '0') + "Z", false, false},
      {"seven77", false, true},
      {"8 chars!", true, false},
      {std::string(64, 'a'), true, false},
  };
  // Keys of 70 and 127 characters are too long, and 64 characters with a Z are not all
  // hexadecimal, so these are not masked but not refused either. Seven characters fall one short
  // of the minimum of eight.
  for (const auto& [key, masked, too_short] : kCases) {
    netcfg::Setup setup = Read("[STATIC]|SSID=Net|SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=" + *ProtectValue(key));
    NetworkForm form = NetworkForm::From(setup.settings.network);
    EXPECT_THAT(form.pre_shared_key, FieldsAre(os::ToWide(key), masked, !masked)) << key;
    form.Collect(setup.settings.network, setup.flags);
    // The stored key survives collecting in each case, even when it is refused.
    EXPECT_EQ(setup.settings.network.key, key);
    EXPECT_EQ(setup.flags.psk_too_short, too_short) << key;
  }
}

TEST_F(SetupModel, KeepsAGroupAsItWasRead) {
  const std::string old_keys = "[STATIC]|SSID=Old|ADHOC=0|WEP=1|KEYINDEX=0|KEYDATA=" + *ProtectValue("0123456789");
  netcfg::Setup setup = Read("[TITLE]|COMMENT=old|[PARMS]|Dropped=1|" + old_keys);
  // These edits must not show up in the file, since the WLAN and network groups are kept below.
  setup.settings.network.ssid = setup.settings.wlan.comment = "new";
  setup.settings.wlan.power = 0;

  // Keeping everything succeeds without creating a file.
  ASSERT_EQ(WriteSettingsFile(setup, {kKeep, kKeep, kKeep}), WriteResult::kDone);
  EXPECT_FALSE(os::FileExists(kSettingsFile));
  ASSERT_EQ(WriteSettingsFile(setup, {kKeep, kSave, kKeep}), WriteResult::kDone);
  // The kept groups show the values as read, such as COMMENT=old and WLANPOWER=1. The [PARMS]
  // section is gone, because only the known sections are composed.
  EXPECT_EQ(WrittenFrom("VERSION=2.00"),
            "VERSION=2.00|COMMENT=old||[WLAN]|WLANPOWER=1|POWERSAVE=1|WIFIAPPLY=1|BandConfig=1|RoamingRSSILevel=-78|"
            "RoamingAvailableTime=15|RoamingRSSISpan=1|MAX_SCAN_TIME=105|SCAN_CHANNELS=123456789AB|"
            "WLAN_CFGTOOL=WIFISETUP|INTERFACE=1||" +
                old_keys + "||[TCPIP]|DHCP=1|IPADDRESS=|SUBNETMASK=|DEFAULTGATEWAY=|DNS1=|DNS2=|WINS1=|WINS2=");
}

TEST_F(SetupModel, KeepsTheOldFileWhenAnyWriteFails) {
  std::set<int> results;
  test::ForEachFailingChange([] { PutFile(kSettingsFile, "old"); },
                             [&] {
                               netcfg::Setup setup = Read("");
                               const WriteResult result = WriteSettingsFile(setup, {});
                               results.insert(static_cast<int>(result));
                               return result == WriteResult::kDone;
                             },
                             [](bool saved) {
                               // The file is either complete or still the old one, and the
                               // temporary file never remains beside it.
                               EXPECT_THAT(TextOf(kSettingsFile), EndsWith(saved ? "WINS2=\r\n" : "old"));
                               EXPECT_THAT(*os::FindFiles(os::JoinPath(kSettingsFolder, u"wifiapply.*")), SizeIs(1));
                             });
  // Success and all five kinds of failure must have occurred, so each section's write has failed
  // at least once.
  EXPECT_THAT(results, ElementsAre(0, 1, 2, 3, 4, 5));
}

TEST_F(SetupModel, RepairsChannelsAndTimingsForTheRegion) {
  // Channels are hexadecimal digits up to the region's count. With 11, "b1cD" loses c and D but
  // keeps b in its own case and place, and "CDE" has nothing left and becomes the full list.
  const std::tuple<int, const char*, const char*> kCases[] = {
      {13, "123456789ABCDE", "123456789ABCD"}, {11, "b1cD", "b1"}, {11, "CDE", "123456789AB"}, {14, "e", "e"}};
  for (const auto& [count, stored, repaired] : kCases) {
    WlanSettings settings = LoadDefaults(count);
    // The times 121 and 19 are out of range and return to their defaults of 15 and 105, while the
    // span of 10 is accepted.
    settings.wlan = {.available_time = 121, .rssi_span = 10, .scan_time = 19, .channels = stored};
    RepairAdvancedSettings(settings);
    EXPECT_THAT(settings.wlan, FieldsAre(_, _, _, _, _, 15, 10, 105, repaired, _, _, _));
  }
}

TEST(EntryRules, CorrectKeysAroundTheCaret) {
  // A stored key is shown as five asterisks, and the first edit drops them. Six asterisks mean
  // that one was typed, so one remains, and four mean that one was deleted, so nothing does.
  const std::pair<EntryText, std::u16string> kFirstEdits[] = {
      {{u"*****a", 6}, u"a"}, {{u"**ab***", 4}, u"ab"}, {{u"****", 4}, u""}, {{u"******", 6}, u"*"}, {{u"*", 1}, u"*"}};
  for (const auto& [changed, entered] : kFirstEdits) EXPECT_EQ(WithoutMask(changed).text, entered);

  EntryText entry{u"12xx345", 4};
  // Two characters too many are taken from just before the caret, where the new text is. In the
  // second case only one character precedes the caret, so the end is cut off instead.
  CutTo(entry, 5);
  EXPECT_EQ(entry, (EntryText{u"12345", 2}));
  entry = {u"1234567", 1};
  CutTo(entry, 5);
  EXPECT_EQ(entry, (EntryText{u"12345", 5}));

  // A text of 63 characters may hold any letter, but one of 64 has to be hexadecimal, so there the
  // Z is removed.
  entry = {std::u16string(63, u'Z'), 63};
  EXPECT_FALSE(RepairPreSharedKey(entry));
  entry = {u"0Z" + std::u16string(62, u'1'), 64};
  EXPECT_TRUE(RepairPreSharedKey(entry));
  EXPECT_EQ(entry, (EntryText{u"0" + std::u16string(62, u'1'), 2}));
}

TEST(EntryRules, SplitAndJoinAddresses) {
  // Each of the first three parts keeps at most three characters, as 12345 gives 123. The fourth
  // takes the rest with its dots, so 4.5 stays together.
  const std::pair<const char*, Octets> kSplits[] = {
      {"1.2.3.4.5", {u"1", u"2", u"3", u"4.5"}},
      {"12345", {u"123", u"", u"", u""}},
      {"192.168.1", {u"192", u"168", u"1", u""}},
      {" 10. 0.1234.56789", {u" 10", u" 0", u"123", u"567"}},
      {"..", {u"", u"", u"", u""}},
      {"", {}},
  };
  for (const auto& [address, octets] : kSplits) EXPECT_EQ(SplitAddress(address), octets) << address;
  // An empty octet is written as a space when another one is filled, but four empty octets give an
  // empty address.
  EXPECT_EQ(JoinAddress(SplitAddress("192.168.1")), "192.168.1. ");
  EXPECT_EQ(JoinAddress(SplitAddress(" . . . ")), " . . . ");
  EXPECT_EQ(JoinAddress({}), "");
  // The mask follows the address class: up to 127 is class A and 128 starts class B. A first octet
  // of 0 or 224 gets none.
  for (const auto& [first, mask] :
       {std::pair{u"0", ""}, {u"127", "255.0.0.0"}, {u"128", "255.255.0.0"}, {u"224", ""}}) {
    EXPECT_EQ(JoinAddress(ClassMask(first)), mask);
  }
  // The space and the surplus digit are dropped without complaint, whereas a letter is removed and
  // reported by the false.
  EXPECT_THAT(CheckOctet(u"2 559"), FieldsAre(u"255", true));
  EXPECT_THAT(CheckOctet(u"1x"), FieldsAre(u"1", false));
}

}  // namespace
}  // namespace netcfg
