// From the settings file through both appliers and Wireless Zero Configuration to the card.
#include "netcfg/common/adapter.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/tests/netcfg_unit.h"
#include "netcfg/wifiapply2/record_builder.h"
#include "platform/inet/ip_helper.h"

namespace netcfg {
namespace {

constexpr os::KeyPath kCredentials = os::LocalMachine(u"Drivers\\VANTO\\wifiapply");
constexpr std::string_view kWepKey = "396A279364D1239FAE0F";  // 0123456789

std::string ListValue(os::KeyPath key, std::u16string_view name) {
  const auto value = os::ReadValue(key, name);
  if (!value) return "(none)";
  std::string texts;
  for (const std::u16string& text : *value->AsMultiString()) texts += os::ToUtf8(text) + ";";
  return texts;
}

// Flags, privacy, mode, authentication, key index, EAP type and the key.
std::string Summary(const os::wzc::Network& record) {
  const auto number = [](auto field) { return static_cast<uint32_t>(field); };
  const os::wzc::KeyMaterial key = os::wzc::EncodeKeyMaterial(record.key_material);
  return fmt::format("f{:X} p{} m{} a{} i{} e{} {}", record.flags, number(record.privacy), number(record.mode),
                     number(record.authentication), record.key_index, number(record.eapol.type),
                     os::ToHex(os::Bytes(key).first(record.key_length)));
}

class Appliers : public NetcfgUnit {
 protected:
  void Boot(std::string_view settings) {
    PutSettings(settings);
    if (unit_.IsRunning()) unit_.Off();
    unit_.BootWithClockStopped();
    unit_.Settle();
  }

  static Lines Logged() {
    Lines lines = LinesOf(kApplyLog);
    EXPECT_THAT(lines.at(0), MatchesRegex(R"(\[[0-9]+/[0-9]+/[0-9]+ [0-9]+:[0-9]+:[0-9]+\])"));
    return {lines.begin() + 1, lines.end()};
  }

  static os::wzc::PreferredNetwork Preferred() {
    const auto list = os::wzc::QueryPreferredList(kAdapterName);
    EXPECT_THAT(list, SizeIs(1));
    return list.empty() ? os::wzc::PreferredNetwork{} : list.front();
  }

  void ExpectTimers(uint32_t tmTp, uint32_t tmTf) const {
    unit_.Run([&] {
      EXPECT_EQ(os::wzc::QueryContext()->tmTp, tmTp);
      EXPECT_EQ(os::wzc::QueryContext()->tmTf, tmTf);
    });
  }

  static BuiltRecord Build(std::string_view lines) {
    WlanLog no_log;
    IniReader ini(no_log);
    ini.Feed(WithLineEnds(fmt::format("[STATIC]|{}", lines)));
    return BuildRecord(ini);
  }

  // Whether a frame from the terminal reaches the station, which takes the right key.
  bool TrafficPasses() const {
    unit_.Sim("air forget");
    unit_.Sim("lan send 02000000000900A0C64700010800" + std::string(92, '5'));
    unit_.Advance(1s);
    return unit_.Sim("air history").find("5555") != std::string::npos;
  }
};

TEST_F(Appliers, JoinAnOpenNetworkAtBoot) {
  unit_.Sim("eeprom write 10 0D00");
  unit_.Sim("eeprom write 96 0000");
  unit_.Sim("air add TestNet 6 -50");
  Boot("[WLAN]|WLANPOWER=1|[STATIC]|SSID=TestNet|SECURITY=NONE|[TCPIP]|DHCP=1");

  EXPECT_THAT(Logged(), ElementsAre("", "[WLAN]", "WLANPOWER=1", "", "[TCPIP]", "DHCP=1", "", "[STATIC] ----- OK",
                                    "SSID=TestNet", "SECURITY=NONE", "ADHOC=0"));
  EXPECT_EQ(os::ReadDword(kParms, u"QM047RegionType"), 2U);
  EXPECT_EQ(os::ReadDword(kParms, u"QM047ChannelConfig"), 0U);
  EXPECT_EQ(os::ReadDword(kTcpIp, u"EnableDHCP"), 1U);
  EXPECT_EQ(os::ReadDword(os::LocalMachine(u"Drivers\\BuiltIn\\PCMCIA"), u"CardEnable"), 1U);
  ExpectTimers(2000, 3000);
  EXPECT_EQ(Preferred().record.length, 196U);
  EXPECT_EQ(Summary(Preferred().record), "f0 p1 m1 a0 i0 e0 ");
  ASSERT_TRUE(Joins("TestNet"));
  unit_.Advance(1s);
  unit_.Run([] { EXPECT_EQ(os::ListAdapters().at(0).address, "192.168.0.100"); });
}

TEST_F(Appliers, TurnTheFileIntoRegistryValues) {
  ASSERT_TRUE(os::WriteValue(kTcpIp, u"Subnetmask", os::RegistryValue::MultiString({u"255.0.0.0"})));
  unit_.Sim("eeprom write 10 0B00");
  Boot(
      "[WLAN]|POWERSAVE=1|RoamingRSSILevel=-78|RoamingAvailableTime=20|MAX_SCAN_TIME=105|SCAN_CHANNELS=1b|"
      "WLAN_CFGTOOL=netui|INTERFACE=LAN1|[TCPIP]|DHCP=0|IPADDRESS= 10. 0. 0. 5|SUBNETMASK=255.256.0.0|DEFAULTGATEWAY=|"
      "DNS1=1.2.3|DNS2=192.168.1. |WINS1= . . . |[PARMS]|FragThsd=1000|[LAN1:TCPIP]|[LAN1:PARMS]|Speed=-1|"
      "[TIMER]|tmTf=9000|tmTp=2500");

  EXPECT_THAT(Logged(),
              ElementsAre("", "[WLAN]", "POWERSAVE=1", "RoamingRSSILevel=-78", "RoamingAvailabeTime=20",
                          "MAX_SCAN_TIME=105", "SCAN_CHANNELS=1B", "WLAN_CFGTOOL=NETUI", "", "[TCPIP]", "DHCP=0",
                          "IPADDRESS=10.0.0.5", "SUBNETMASK=255.256.0.0  NG", "DEFAULTGATEWAY=", "DNS1=1.2.3  NG",
                          "DNS2=192.168.1.0", "WINS1=", "", "[PARMS] ----- OK", "FragThsd=1000", "",
                          "[LAN1:TCPIP] ----- OK", "DHCP=1", "", "[LAN1:PARMS] ----- OK", "Speed=-1", "",
                          "[TIMER] ----- OK", "tmTp=2500", "tmTf=9000", "", "[STATIC] ----- not found"));
  const std::pair<const char16_t*, uint32_t> kNumbers[] = {
      {u"PowerMode", 1},
      {u"QM047RoamingRSSILevel", 0xFFFFFFB2},
      {u"QM047RoamingAvailableTime", 20},
      {u"MaxChanTime", 105},
      {u"QM047ChannelSelect", 0x401},
      {u"QM047RoamChannelSelect", 0x401},
      {u"FragThsd", 1000},
      {u"QM047RegionType", 1},
  };
  for (const auto& [name, number] : kNumbers) EXPECT_EQ(os::ReadDword(kParms, name), number) << os::ToUtf8(name);
  EXPECT_EQ(ListValue(kTcpIp, u"IpAddress"), "10.0.0.5;");
  EXPECT_EQ(ListValue(kTcpIp, u"Subnetmask"), "255.0.0.0;");
  EXPECT_EQ(ListValue(kTcpIp, u"DefaultGateway"), "");
  EXPECT_EQ(ListValue(kTcpIp, u"DNS"), "192.168.1.0;");
  EXPECT_EQ(os::ReadDword(kAppletKey, u"UseNetui"), 1U);
  EXPECT_EQ(os::ReadDword(os::LocalMachine(u"Comm\\LAN1\\Parms"), u"Speed"), UINT32_MAX);
  ExpectTimers(2500, 9000);
}

TEST_F(Appliers, SetOnlyTheRegionAndTheRetryTimerWithoutAFileToApply) {
  unit_.Sim("eeprom write 10 0E00");
  Boot("[WLAN]|WIFIAPPLY=0|WLANPOWER=0|[TCPIP]|DHCP=0|[STATIC]|SSID=TestNet|[TIMER]|tmTp=1");
  EXPECT_THAT(Logged(), ElementsAre("", "[WLAN]", "WIFIAPPLY=0 skip analize"));
  EXPECT_EQ(os::ReadDword(kParms, u"QM047RegionType"), 0U);
  EXPECT_NE(os::ReadDword(kTcpIp, u"EnableDHCP"), 0U);
  EXPECT_THAT(os::wzc::QueryPreferredList(kAdapterName), IsEmpty());
  ExpectTimers(2000, 3000);

  unit_.Sim("eeprom fail on");
  Boot(std::string(2000, '\xFF'));
  EXPECT_THAT(Logged(), ElementsAre("line too long", "line too long"));
  EXPECT_EQ(os::ReadDword(kParms, u"QM047RegionType"), 0U);

  ASSERT_TRUE(os::DeleteFile(kSettingsFile));
  unit_.Reset();
  EXPECT_THAT(Logged(), ElementsAre("WIFIAPPLY.INI not found"));
}

TEST_F(Appliers, BuildARecordForEachKindOfSecurity) {
  const std::string long_wep = *ProtectValue(std::string(26, 'a'));
  const std::string raw_psk = *ProtectValue(std::string(64, '7'));
  unit_.Sim({"certificates", "add", "Terminal 7", "Head office", "616263"});

  const std::pair<std::string, std::string> kCases[] = {
      {"ADHOC=1|WEP=0", "f0 p1 m0 a0 i0 e0 "},
      {fmt::format("WEP=1|KEYINDEX=3|KEYDATA={}", kWepKey), "f1 p0 m1 a0 i3 e0 0123456789"},
      {fmt::format("SECURITY=WPA|AUTH=OPEN|ADHOC=1|WEP_OPEN_KEYINDEX=2|WEP_OPEN_KEY={}", kWepKey),
       "f1 p0 m0 a0 i1 e0 0123456789"},
      {"SECURITY=WEP|AUTH=SHARED|WEP_SHARED_KEYINDEX=4|WEP_SHARED_KEY=" + long_wep,
       "f1 p0 m1 a1 i3 e0 " + std::string(26, 'A')},
      {fmt::format("SECURITY=WEP|AUTH=MD5|ADHOC=1|WEP_MD5_KEYINDEX=1|WEP_MD5_KEY={}", kWepKey),
       "f1 p0 m1 a0 i0 e4 0123456789"},
      {"SECURITY=WEP|AUTH=PEAP", "f0 p0 m1 a0 i0 e25 "},
      {"SECURITY=WEP|AUTH=PSK|WPA_PSK_KEY=" + raw_psk, "f13 p4 m1 a4 i0 e13 " + std::string(64, '7')},
      // The wireless standard's own example.
      {"SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=" + *ProtectValue("password"),
       "f13 p4 m1 a4 i0 e13 F42C6FC52DF0EBEF9EBB4B90B38A5F902E83FE1B135A70E23AED762E9710A12E"},
  };
  for (const auto& [lines, summary] : kCases) {
    const BuiltRecord built = Build("SSID=IEEE|" + lines);
    ASSERT_TRUE(built.config) << built.log_lines;
    EXPECT_EQ(Summary(built.config->network.record), summary) << lines;
  }

  const BuiltRecord tls = Build("SSID=A|SECURITY=WPA|AUTH=TLS|WPA_TLS_VALIDATESERVER=0|WPA_TLS_CERTIFICATE=minal");
  ASSERT_TRUE(tls.config) << tls.log_lines;
  EXPECT_EQ(Summary(tls.config->network.record), "f0 p4 m1 a3 i0 e13 ");
  EXPECT_EQ(os::ToHex(tls.config->network.connection_data),
            "010000002C0000000200000014000000A9993E364706816ABA3E25717850C26C9CD0D89D0100000000000000");
  EXPECT_EQ(Build("SSID=A|SECURITY=WEP|AUTH=PEAP").config->network.connection_data, os::Buffer(72));
}

TEST_F(Appliers, SayWhyARecordCannotBeBuilt) {
  const std::string open = "SSID=A|SECURITY=WEP|AUTH=OPEN|WEP_OPEN_KEYINDEX=";
  const std::string psk = "SSID=A|SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=";
  const std::string tls = "SSID=A|SECURITY=WEP|AUTH=TLS|WEP_TLS_VALIDATESERVER=";
  const std::pair<std::string, std::string> kCases[] = {
      {"ADHOC=0", "SSID not found"},
      {"SSID=", "SSID length error"},
      {"SSID=" + std::string(33, 'x'), "SSID length error"},
      {"SSID=A|SECURITY=wep", "SECURITY error [wep]"},
      {"SSID=A|SECURITY=WEP", "AUTH not found"},
      {"SSID=A|SECURITY=WEP|AUTH=NONE", "AUTH error [NONE]"},
      {"SSID=A|WEP=2", "WEP error [2]"},
      {"SSID=A|WEP=1|KEYINDEX=4", "KEYINDEX out of range"},
      {"SSID=A|WEP=1|KEYINDEX=0", "KEYDATA not found"},
      {open + "0", "WEP_OPEN_KEYINDEX out of range"},
      {open + "1|WEP_OPEN_KEY=396A", "WEP_OPENKEYDATA length error"},
      {open + "1|WEP_OPEN_KEY=" + std::string(20, 'Z'), "WEP_OPENKEYDATA length error"},
      {open + "1|WEP_OPEN_KEY=" + *ProtectValue("012345678Z"), "WEP_OPENKEYDATA length error"},
      {psk + *ProtectValue("1234567"), "KEYDATA length error"},
      {psk + *ProtectValue(std::string(64, 'Z')), "KEYDATA length error"},
      {"SSID=A|SECURITY=WEP|AUTH=TLS", "WEP_TLS_VALIDATESERVER not found"},
      {tls + "2", "WEP_TLS_VALIDATESERVER error [2]"},
      {tls + "1|WEP_TLS_CERTIFICATE=nobody", "CertFindCertificateInStore fail[490]"},
  };
  for (const auto& [lines, fault] : kCases) {
    const BuiltRecord built = Build(lines);
    EXPECT_FALSE(built.config) << lines;
    EXPECT_THAT(built.log_lines, EndsWith(fault + "\r\n"));
  }

  const std::string wordy(255, 'x');
  EXPECT_THAT(Build("SSID=A|ADHOC=" + wordy + "|WEP=" + wordy).log_lines, AllOf(SizeIs(511), EndsWith("x\r\n")));
}

TEST_F(Appliers, StoreCredentialsAtTheBindAndKeepThemAfterAFault) {
  const std::string password = *ProtectValue("secret");
  const std::string peap =
      "[STATIC]|SSID=Office|SECURITY=WPA|AUTH=PEAP|WPA_PEAP_VALIDATESERVER=1|WPA_PEAP_USER=sato|"
      "WPA_PEAP_PASS=" +
      password + "|WPA_PEAP_DOMAIN=";
  constexpr os::KeyPath kEapol = os::CurrentUser(u"Comm\\EAPOL\\Config\\Office");
  ASSERT_TRUE(os::WriteDword(kEapol, u"Stale", 1));
  unit_.Sim("slot card out");
  Boot(peap + "SALES");
  EXPECT_FALSE(os::KeyExists(kEapol));
  EXPECT_FALSE(os::KeyExists(kCredentials));
  EXPECT_THAT(Logged(), Contains("WPA_PEAP_PASS=******"));
  EXPECT_THAT(TextOf(kApplyLog) + unit_.Log(), Not(HasSubstr(password)));

  unit_.Sim("slot card in");
  ASSERT_TRUE(unit_.AdvanceUntil([] { return !os::wzc::QueryPreferredList(kAdapterName).empty(); }));
  EXPECT_EQ(Summary(Preferred().record), "f0 p4 m1 a3 i0 e25 ");
  EXPECT_EQ(Preferred().connection_data.at(5 * 4), 12);
  EXPECT_EQ(os::ReadString(kCredentials, u"Pass"), os::ToWide(password));
  EXPECT_EQ(os::ReadValue(kCredentials, u"User")->data.size(), 8U);

  Boot(peap + std::string(16, 'D'));
  EXPECT_THAT(Logged(), IsSupersetOf({"[STATIC] ----- NG", "WPA_PEAP_DOMAIN length error"}));
  EXPECT_EQ(Preferred().record.ssid.text(), "Office");
  EXPECT_EQ(os::ReadString(kCredentials, u"Domain"), u"SALES");
}

TEST_F(Appliers, GoOnWithoutTheUserModeDriverOrTheService) {
  constexpr os::KeyPath kApplier = os::LocalMachine(u"Drivers\\BuiltIn\\WifiApply2");
  const std::string settings = "[STATIC]|SSID=TestNet|SECURITY=NONE";
  unit_.Sim("air add TestNet 6 -50");

  // Loaded ahead of the NDIS host, the applier finds no "UIO1:" and leaves no thread behind; the boot goes on.
  ASSERT_TRUE(os::WriteDword(kApplier, u"Order", 20));
  Boot(settings);
  EXPECT_THAT(unit_.Log(), AllOf(HasSubstr("NDISUIO_DEVICE_NAME Open Error(37)\r\n"),
                                 HasSubstr("NDISUIO notification request Error(6)\r\n")));
  unit_.Advance(10s);
  unit_.Run([] { EXPECT_TRUE(os::wzc::QueryContext()); });
  EXPECT_THAT(os::wzc::QueryPreferredList(kAdapterName), IsEmpty());

  // Without the service both lists are refused, and only the second line is ended.
  unit_.Off();
  ASSERT_TRUE(os::WriteDword(kApplier, u"Order", 41));
  ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn\\WZC")));
  const size_t logged_before = unit_.Log().size();
  Boot(settings);
  constexpr std::string_view kRefused = "WZCSetInterface() error dwStatus=0x37, dwOutFlags=0x0";
  const auto refusals = [&] {
    std::vector<std::string> endings;
    const std::string log = unit_.Log().substr(logged_before);
    for (size_t at = log.find(kRefused); at != log.npos; at = log.find(kRefused, at + 1)) {
      endings.push_back(log.substr(at + kRefused.size(), 2));
    }
    return endings;
  };
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return refusals().size() >= 2; }));
  EXPECT_THAT(refusals(), ElementsAre(Ne("\r\n"), "\r\n"));
}

TEST_F(Appliers, GiveTheCardKeysThatPassTraffic) {
  unit_.Sim("air add Wep 1 -50 wep=0123456789");
  unit_.Sim("air add IEEE 6 -50 wpa=F42C6FC52DF0EBEF9EBB4B90B38A5F90");
  const std::string wep = "[STATIC]|SSID=Wep|SECURITY=WEP|AUTH=OPEN|WEP_OPEN_KEYINDEX=2|WEP_OPEN_KEY=";
  const std::tuple<std::string, const char*, bool> kCases[] = {
      {wep + std::string(kWepKey), "Wep", true},
      {wep + *ProtectValue("9876543210"), "Wep", false},
      {"[STATIC]|SSID=IEEE|SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=" + *ProtectValue("password"), "IEEE", true},
  };
  for (const auto& [settings, ssid, passes] : kCases) {
    Boot(settings);
    ASSERT_TRUE(Joins(ssid));
    unit_.Advance(15s);
    EXPECT_EQ(TrafficPasses(), passes) << settings;
  }
}

// WepStatus 0 in the registry has the card start with WEP on, and the disabled encryption status that the service sets
// for an open entry turns it off.
TEST_F(Appliers, PassTrafficBothWaysOnAnOpenNetworkWhenTheRegistryStartsTheCardWithWep) {
  ASSERT_TRUE(os::WriteDword(kParms, u"WepStatus", 0));
  unit_.Sim("air add Shop 6 -50");
  Boot("[STATIC]|SSID=Shop|SECURITY=NONE");
  ASSERT_TRUE(Joins("Shop"));
  unit_.Advance(15s);
  EXPECT_TRUE(TrafficPasses());
  const std::string frame = "00A0C64700010200000000AB0800" + std::string(92, '6');
  unit_.Sim("lan forget");
  unit_.Sim("air send " + frame);
  unit_.Advance(1s);
  EXPECT_THAT(unit_.Sim("lan history"), HasSubstr("received " + frame));
}

TEST_F(Appliers, JoinOnlyANetworkOfTheSecurityThatTheFileSets) {
  unit_.Sim("air add Office 6 -50 wep=0123456789");
  Boot("[STATIC]|SSID=Office|SECURITY=WPA|AUTH=PEAP|WPA_PEAP_VALIDATESERVER=0|WPA_PEAP_USER=sato");
  EXPECT_FALSE(Joins("Office"));
  Boot("[STATIC]|SSID=Office|SECURITY=WEP|AUTH=OPEN|WEP_OPEN_KEYINDEX=1|WEP_OPEN_KEY=" + std::string(kWepKey));
  EXPECT_TRUE(Joins("Office"));
}

// No scan lists an access point that keeps its name out of its beacons: the name in the file is what finds it.
TEST_F(Appliers, JoinAHiddenAccessPointByTheNameInTheFile) {
  unit_.Sim("air add Quiet 6 -50 hidden");
  Boot("[STATIC]|SSID=Quiet");
  EXPECT_TRUE(Joins("Quiet"));
}

// The adapter joins only a network of the kind of security of its entry, the only kind that can pass its traffic: open,
// WEP, or WPA, whose access points announce it in their beacons. Given the name, the adapter also finds a hidden access
// point of its kind beside a namesake of another.
TEST_F(Appliers, JoinOnlyAnAccessPointOfThePrivacyOfTheFile) {
  // As WifiSetup writes them.
  const auto section = [](std::string_view mode, std::string_view security) {
    return fmt::format("[STATIC]|SSID=Shop|ADHOC={}|{}", mode, security);
  };
  const std::string open_security = "SECURITY=NONE|AUTH=NONE|WEP=0";
  const std::string wep_security =
      fmt::format("SECURITY=WEP|AUTH=OPEN|WEP=1|KEYINDEX=0|KEYDATA={0}|WEP_OPEN_KEYINDEX=1|WEP_OPEN_KEY={0}", kWepKey);
  const std::string open = section("0", open_security);
  const std::string wep = section("0", wep_security);
  const std::string wpa = section("0", "SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=" + *ProtectValue("password"));
  // Authentication mode WPA, whose keys would come from an 802.1X exchange.
  const std::string peap =
      section("0", "SECURITY=WPA|AUTH=PEAP|WPA_PEAP_USER=sato|WPA_PEAP_PASS=" + *ProtectValue("secret") +
                       "|WPA_PEAP_DOMAIN=|WPA_PEAP_VALIDATESERVER=0");
  // The first 16 bytes of the key of "password" for "Shop".
  const std::string wpa_station = "wpa=9EAAE027DEE5CA9CE700EFC48AFBEE0F";
  // A vendor element that is no WPA element: WMM's.
  const std::string wmm = "elements=DD070050F202000100";

  enum class Outcome : uint8_t {
    kNone,
    kItsAccessPoint,
    // Its access point, the first of the row, also after it has been off for a while.
    kItsAccessPointAgain,
    // Without an 802.1X exchange nothing gives it the keys that would pass frames.
    kItsAccessPointWithoutKeys,
    kANetworkOfItsOwn,
  };
  const std::tuple<std::vector<std::string>, std::string, Outcome> kCases[] = {
      {{"6 -50 wep=0123456789"}, open, Outcome::kNone},
      {{"6 -50 wep=0123456789 hidden"}, open, Outcome::kNone},
      {{"6 -50 wep=0123456789"}, wep, Outcome::kItsAccessPoint},
      {{"1 -50 wep=0123456789", "6 -60"}, open, Outcome::kItsAccessPoint},
      {{"1 -60 wep=0123456789", "6 -50"}, wep, Outcome::kItsAccessPoint},
      // A peer of another mode is no access point of the entry's.
      {{"1 -50 wep=0123456789 adhoc", "6 -60 hidden"}, open, Outcome::kItsAccessPoint},
      {{"1 -45 wep=0123456789", "6 -40", "11 -55 " + wpa_station}, wpa, Outcome::kItsAccessPoint},
      {{"1 -50 wep=0123456789", "6 -50 " + wpa_station}, wpa, Outcome::kItsAccessPoint},
      {{"1 -45 " + wpa_station, "6 -55 wep=0123456789"}, wep, Outcome::kItsAccessPoint},
      // A hidden access point of the unit's kind beside a visible namesake of another.
      {{"6 -60 hidden " + wpa_station, "1 -50 wep=0123456789 " + wmm}, wpa, Outcome::kItsAccessPointAgain},
      {{"6 -60 hidden wep=0123456789 " + wmm, "1 -50 " + wpa_station}, wep, Outcome::kItsAccessPoint},
      {{"6 -60 hidden", "1 -50 wep=0123456789"}, open, Outcome::kItsAccessPoint},
      {{"6 -60 hidden " + wpa_station, "1 -50"}, peap, Outcome::kItsAccessPointWithoutKeys},
      // Given the name, an ad hoc unit starts a network of its own where only one of another kind is around.
      {{"6 -50 adhoc"}, section("1", wep_security), Outcome::kANetworkOfItsOwn},
      {{"6 -50 wep=0123456789 adhoc"}, section("1", open_security), Outcome::kANetworkOfItsOwn},
  };
  for (const auto& [stations, settings, outcome] : kCases) {
    std::vector<std::string> namesakes;
    for (const std::string& station : stations) namesakes.push_back(unit_.Sim("air add Shop " + station));
    Boot(settings);
    unit_.Sim("air forget");
    ASSERT_EQ(Joins("Shop"), outcome != Outcome::kNone) << settings;
    if (outcome == Outcome::kItsAccessPointAgain) {
      unit_.Advance(15s);
      ASSERT_TRUE(TrafficPasses()) << settings;
      unit_.Sim("air remove " + namesakes.front());
      unit_.Advance(20s);
      unit_.Sim(fmt::format("air add Shop {} bssid={}", stations.front(), namesakes.front()));
      ASSERT_TRUE(Joins("Shop")) << settings;
    }
    if (outcome == Outcome::kItsAccessPoint || outcome == Outcome::kItsAccessPointAgain) {
      unit_.Advance(15s);
      EXPECT_TRUE(TrafficPasses()) << settings;
    } else if (outcome == Outcome::kANetworkOfItsOwn) {
      const std::string history = unit_.Sim("air history");
      for (const std::string& namesake : namesakes) EXPECT_THAT(history, Not(HasSubstr(namesake))) << settings;
    }
    for (size_t i = 0; i < stations.size(); ++i) unit_.Sim("air remove Shop");
  }
}

// The adapter's last scan still has the access point's old protection, so the adapter scans for the name.
TEST_F(Appliers, JoinAnAccessPointThatHasTakenUpTheSecurityOfTheFile) {
  unit_.Sim("air add IEEE 6 -50 wep=0123456789");
  Boot("[STATIC]|SSID=IEEE|SECURITY=WPA|AUTH=PSK|WPA_PSK_KEY=" + *ProtectValue("password"));
  EXPECT_FALSE(Joins("IEEE"));
  unit_.Sim("air remove IEEE");
  unit_.Sim("air add IEEE 6 -50 wpa=F42C6FC52DF0EBEF9EBB4B90B38A5F90");
  EXPECT_TRUE(Joins("IEEE"));
}

// The adapter chooses first among the access points of its last scan, which still has one that is gone; only the scan
// that the service asks for after each round finds the one that has taken its place.
TEST_F(Appliers, JoinAnAccessPointThatHasTakenThePlaceOfAnother) {
  unit_.Sim("air add IEEE 6 -50 refuse=17");
  Boot("[STATIC]|SSID=IEEE");
  EXPECT_FALSE(Joins("IEEE"));
  unit_.Sim("air remove IEEE");
  const std::string successor = unit_.Sim("air add IEEE 11 -50 bssid=020000000099");
  unit_.Sim("air forget");
  ASSERT_TRUE(Joins("IEEE"));
  EXPECT_THAT(unit_.Sim("air history"), HasSubstr("joined IEEE " + successor));
}

TEST_F(Appliers, LeaveAServiceThatKeepsLookingForItsNetwork) {
  Boot("[STATIC]|SSID=Late|[TCPIP]|DHCP=0|IPADDRESS=10.0.0.5");
  unit_.Advance(20s);
  for (int round = 0; round < 2; ++round) {
    unit_.Run([] { EXPECT_EQ(os::ListAdapters().at(0).address, os::kNoAddress); });
    unit_.Sim("air add Late 11 -60");
    ASSERT_TRUE(Joins("Late"));
    unit_.Advance(1s);
    unit_.Run([] { EXPECT_EQ(os::ListAdapters().at(0).address, "10.0.0.5"); });
    unit_.Sim("air remove Late");
    unit_.Advance(60s);
  }
}

}  // namespace
}  // namespace netcfg
