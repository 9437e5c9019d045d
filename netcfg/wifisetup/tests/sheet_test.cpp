// WifiSetup as its user works it.
#include "netcfg/common/adapter.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/tests/netcfg_unit.h"
#include "platform/kernel/process.h"
#include "platform/screen/driver.h"
#include "platform/ui/dialog.h"
#include "platform/ui/keyboard.h"
#include "platform/wzc/wzc.h"

namespace netcfg {
namespace {

constexpr os::Path kProgram = u"\\Windows\\WifiSetup.exe";
constexpr int kSsid = 1033, kWepKey = 1036, kAdhoc = 1037, kWep = 1047, kWpa = 1048, kOpen = 1049, kShared = 1050;
// Ids are unique only within a page: 1091 and 1137 are also address fields on the IP page.
constexpr int kShortKey = 1091, kPskKey = 1102, kSearch = 1137;
constexpr int kDeleteBasic = 1062;

// Each test boots a simulated unit, starts the program on it and works the screen through the
// driver. The outcome is judged by the settings file, the registry or the state of the controls.
class Sheet : public NetcfgUnit {
 protected:
  void Open(const char* page = nullptr) {
    // Boots only once, so a second Open in the same test starts the program anew on the same unit
    // and sees what was saved before.
    if (!unit_.IsRunning()) unit_.BootWithClockStopped();
    process_ = unit_.Start(kProgram, u"");
    screen_.WaitForWindow("WifiSetup");
    if (page) screen_.Click(page);
  }

  void Answer(std::string_view message_start, int button = ui::kOk) const {
    EXPECT_THAT(screen_.MessageText(), StartsWith(std::string(message_start)));
    screen_.Click(button);
  }

  // The first OK belongs to the sheet and opens the save options, the second one closes them. The
  // options are ids of their radio buttons; with none given, all groups are saved.
  void Save(std::initializer_list<int> options = {}) const {
    screen_.Click(ui::kOk);
    for (const int option : options) screen_.Click(option);
    screen_.Click(ui::kOk);
  }

  Lines SaveAndEnd(std::initializer_list<int> options = {}) const {
    Save(options);
    // Answering No to the reset lets the program end, so its exit code can be checked before the
    // file is read.
    Answer("iniファイルへの変更", ui::kNo);
    EXPECT_EQ(unit_.ExitCode(process_, true), 0U);
    return LinesOf(kSettingsFile);
  }

  // Portrait comes last, so the screen is left that way.
  void ExpectTidy() const {
    for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
      screen_.Turn(orientation);
      EXPECT_THAT(screen_.Clipped(), IsEmpty());
    }
  }

  bool Checked(int id) const { return screen_.Get(id).checked; }

  screen::Driver screen_{unit_};
  uint32_t process_ = 0;
};

TEST_F(Sheet, SavesAWepKeyThatTheNextBootUses) {
  unit_.Sim("air add TestNet 6 -50 wep=0123456789");
  Open();
  EXPECT_TRUE(screen_.Get("DHCP有効").visible);
  // A second start while the sheet is open ends by itself with 0.
  EXPECT_EQ(unit_.Run(kProgram, u""), 0U);
  // No key has been typed yet, so saving is refused and no file may appear.
  Save();
  Answer("WEPキーが短すぎます。");
  EXPECT_FALSE(os::FileExists(kSettingsFile));

  screen_.Fill(kSsid, "TestNet");
  screen_.Click(kShortKey);
  // The G is refused and removed, so the 4 that follows gives 124.
  screen_.Type("12G");
  Answer("無効な入力です。このフィールドに１６進数");
  screen_.Type("4");
  EXPECT_EQ(screen_.Text(kWepKey), "124");
  // The short key takes ten hexadecimal digits, so the F is one too many and is cut off.
  screen_.Fill(kWepKey, "0123456789F");
  EXPECT_EQ(screen_.Text(1099), "OK");
  // Selects the second key, which is saved as KEYINDEX=1 in the old form and WEP_OPEN_KEYINDEX=2
  // in the new one.
  screen_.Click(1093);
  ExpectTidy();
  Save();
  EXPECT_THAT(LinesOf(kSettingsFile),
              IsSupersetOf({"VERSION=2.00", "KEYINDEX=1", "WEP_OPEN_KEYINDEX=2", "KEYDATA=396A279364D1239FAE0F",
                            "WEP_OPEN_KEY=396A279364D1239FAE0F"}));
  // Yes resets the unit, so the driver must not wait for the screen to settle.
  screen_.WithoutWaiting().Click(ui::kYes);
  unit_.AwaitBoot(2);

  ASSERT_TRUE(Joins("TestNet"));
  const os::wzc::Network record = os::wzc::QueryPreferredList(kAdapterName).at(0).record;
  // The index counts from 0 here, so 1 is the second key.
  EXPECT_EQ(record.key_index, 1U);
  // Ten digits are five bytes, or 40 bits. The zeros after them show that the surplus F was not
  // stored.
  EXPECT_THAT(os::ToHex(os::wzc::EncodeKeyMaterial(record.key_material)), StartsWith("012345678900"));
  EXPECT_THAT(LinesOf(kApplyLog), Contains("WEP_OPENKEYDATA=40bit"));

  Open("基本設定");
  EXPECT_EQ(screen_.Text(kWepKey), "*****");
  EXPECT_TRUE(Checked(kShortKey));
  screen_.Click(kWepKey);
  // The first character typed replaces the whole mask.
  screen_.Type("A");
  EXPECT_EQ(screen_.Text(kWepKey), "A");
}

TEST_F(Sheet, OffersWhatTheDetailPageAllows) {
  PutSettings("[STATIC]|SSID=Net|SECURITY=WEP|AUTH=SHARED|WEP_SHARED_KEY=396A279364D1239FAE0F");
  Open("基本設定");
  EXPECT_TRUE(Checked(kShared));
  // Ad-hoc is not offered together with shared authentication.
  EXPECT_FALSE(screen_.Get(kAdhoc).enabled);
  ExpectTidy();
  screen_.Click(kWpa);
  // One character short of the minimum of eight.
  screen_.Fill(kPskKey, "1234567");
  ExpectTidy();
  Save();
  Answer("キーが短すぎます。");

  screen_.Click(kWep);
  screen_.Click("詳細設定");
  ExpectTidy();
  screen_.Click("すべての認証設定を有効にする。");
  // The key from the file is saved unchanged, but now under the name that belongs to open
  // authentication.
  EXPECT_THAT(SaveAndEnd(), IsSupersetOf({"AUTH=OPEN", "WEP_OPEN_KEY=396A279364D1239FAE0F"}));
}

TEST_F(Sheet, EditsPasswordsAndCertificates) {
  unit_.Sim({"certificates", "add", "First", "Office", "01"});
  unit_.Sim({"certificates", "add", "Second", "Office", "02"});
  const std::string stored = "WPA_PEAP_PASS=" + *ProtectValue("old");
  PutSettings("[STATIC]|SSID=Net|SECURITY=WPA|AUTH=PEAP|" + stored);

  Open("基本設定");
  screen_.Click("EAP-プロパティ");
  // A stored password shows as five asterisks whatever its length, here three.
  EXPECT_EQ(screen_.Text(1131), "*****");
  screen_.Fill(1109, "sato");
  screen_.Click(1075);
  ExpectTidy();
  screen_.Click(ui::kOk);
  // The password was not touched, so its protected text is written back as it was.
  EXPECT_THAT(SaveAndEnd(), IsSupersetOf(Lines{stored, "WPA_PEAP_USER=sato", "WPA_PEAP_VALIDATESERVER=0"}));

  Open("基本設定");
  screen_.Click("EAP-プロパティ");
  screen_.Click(1131);
  // The line end presses Enter, which closes the properties, so no OK is clicked here.
  screen_.Type("new\n");
  EXPECT_THAT(SaveAndEnd(), Contains("WPA_PEAP_PASS=" + *ProtectValue("new")));

  Open("基本設定");
  screen_.Click(1056);
  screen_.Click("EAP-プロパティ");
  screen_.Click("検索");
  EXPECT_THAT(screen_.Entries(1134), ElementsAre("Second", "First"));
  ExpectTidy();
  screen_.Click({1134, "First"});
  // The first OK closes the certificate list and the second one the properties.
  screen_.Click(ui::kOk);
  screen_.Click(ui::kOk);
  EXPECT_THAT(SaveAndEnd(), Contains("WPA_TLS_CERTIFICATE=First"));
}

TEST_F(Sheet, CorrectsAddressesAndTheRoamingLevel) {
  Open();
  EXPECT_FALSE(screen_.Get(1016).enabled);
  screen_.Click("IP指定");
  screen_.Fill(1016, "256");
  // The digit that makes the value exceed 255 is taken back, which leaves 25.
  Answer("無効な入力です。このフィールドには０から２５５");
  EXPECT_EQ(screen_.Text(1016), "25");
  EXPECT_EQ(screen_.Text(1127), "");
  // The digits replace the 25, and the entry moves on after every third one: 192, 168, 001, 2. The
  // subnet mask was not typed; it follows from 192 being a class C address.
  screen_.Type("1921680012");
  ExpectTidy();

  screen_.Click("WLAN設定");
  screen_.Click(1112);
  // The level is shown without its minus sign and saved with it, as RoamingRSSILevel=-90 below.
  EXPECT_EQ(screen_.Text(1008), "72");
  screen_.Fill(1008, "300");
  // A level out of range falls back to the default of 78, and the button for that level becomes
  // checked. At 90 it is unchecked again.
  EXPECT_EQ(screen_.Text(1008), "78");
  EXPECT_TRUE(Checked(1114));
  screen_.Fill(1008, "90");
  EXPECT_FALSE(Checked(1114));
  screen_.Click("オフ");
  ExpectTidy();

  EXPECT_THAT(
      SaveAndEnd({kDeleteBasic}),
      AllOf(Not(Contains("[STATIC]")), IsSupersetOf({"DHCP=0", "IPADDRESS=192.168.001.2", "SUBNETMASK=255.255.255.0",
                                                     "WINS2=", "WLANPOWER=0", "RoamingRSSILevel=-90"})));
}

TEST_F(Sheet, KeepsAPreSharedKeyThatItCannotShow) {
  const std::string stored = "WPA_PSK_KEY=" + *ProtectValue(std::string(70, 'k'));
  PutSettings("[STATIC]|SSID=Net|SECURITY=WPA|AUTH=PSK|" + stored);
  Open("基本設定");
  EXPECT_TRUE(screen_.Get(kPskKey).visible);
  // The entry stays empty because the key is too long to show, yet saving must not replace the
  // stored key with nothing.
  EXPECT_EQ(screen_.Text(kPskKey), "");
  EXPECT_THAT(SaveAndEnd(), Contains(stored));

  Open("基本設定");
  screen_.Fill(kPskKey, std::string(70, 'a'));
  // Typed text is cut at 64 characters, the longest key that can be entered.
  EXPECT_EQ(screen_.Text(kPskKey), std::string(64, 'a'));
  EXPECT_THAT(SaveAndEnd(), Contains("WPA_PSK_KEY=" + *ProtectValue(std::string(64, 'a'))));
}

TEST_F(Sheet, OpensStoredAddressesOctetByOctet) {
  // The stored texts are not proper addresses, but they are spread over the four fields without
  // being rejected.
  PutSettings("[TCPIP]|DHCP=0|IPADDRESS=1.2.3.4.5|DNS1=12345");
  Open("IP設定");
  const std::pair<std::array<int, 4>, std::array<const char*, 4>> kRows[] = {
      {{1016, 1089, 1090, 1091}, {"1", "2", "3", "4.5"}},
      {{1137, 1138, 1139, 1140}, {"123", "", "", ""}},
  };
  for (const auto& [ids, octets] : kRows) {
    for (size_t index = 0; index < ids.size(); ++index) EXPECT_EQ(screen_.Text(ids[index]), octets[index]);
  }
}

TEST_F(Sheet, StoresAdvancedSettingsOnlyWhenTheyAreAccepted) {
  constexpr int kAll = 1085, kChannel1 = 1076, kChannel12 = 1082, kScanTime = 1074;
  unit_.Sim("eeprom write 10 0B00");
  PutSettings("[WLAN]|SCAN_CHANNELS=1");
  Open("詳細設定");
  screen_.Click("高度な設定");
  ExpectTidy();
  EXPECT_FALSE(screen_.Get(kChannel12).enabled);
  screen_.Fill(kScanTime, "500");
  // Channel 1 was the only one selected, so this leaves none and OK is refused.
  screen_.Click(kChannel1);
  screen_.Click(ui::kOk);
  Answer("スキャン・チャンネルが設定されていません。");
  // Cancel drops the scan time of 500 as well, so reopening shows 105 and channel 1 again.
  screen_.Click(ui::kCancel);

  screen_.Click("高度な設定");
  EXPECT_TRUE(Checked(kChannel1));
  EXPECT_EQ(screen_.Text(kScanTime), "105");
  screen_.Fill(kScanTime, "10");
  // Moving to another field corrects the scan time of 10, which is out of range, to 105.
  screen_.Fill(1010, "30");
  EXPECT_EQ(screen_.Text(kScanTime), "105");
  // Selecting all channels and then clearing that choice leaves 1, 6 and 11, saved as 16B.
  screen_.Click(kAll);
  screen_.Click(kAll);
  screen_.Click(ui::kOk);
  EXPECT_THAT(SaveAndEnd({kDeleteBasic}), IsSupersetOf({"SCAN_CHANNELS=16B", "RoamingAvailableTime=30"}));
}

TEST_F(Sheet, LeavesTheFileAloneWhenItIsToOrCannotWrite) {
  // SECURITY=NONE needs no key, so the save reaches the writing step.
  PutFile(kSettingsFile, "[STATIC]\r\nSECURITY=NONE\r\n");
  // Only the settings file is read-only, so replacing it is what fails.
  ASSERT_TRUE(os::SetAttributes(kSettingsFile, os::attribute::kReadOnly));
  Open();
  Save();
  Answer("iniファイル書き込みに失敗しました。", ui::kYes);

  ASSERT_TRUE(os::SetAttributes(kSettingsFile, os::attribute::kNormal));
  screen_.Click(ui::kOk);
  ExpectTidy();
  // Cancelling the options returns to the sheet with nothing written.
  screen_.Click(ui::kCancel);
  // These are the three keep buttons. The program ends without offering a reset, because nothing
  // has changed.
  Save({1063, 1066, 1069});
  EXPECT_EQ(unit_.ExitCode(process_, true), 0U);
  EXPECT_EQ(TextOf(kSettingsFile), "[STATIC]\r\nSECURITY=NONE\r\n");
}

TEST_F(Sheet, HandsEverythingToNetUi) {
  Open("詳細設定");
  screen_.Click("NetUI          / NetUI");
  // The same message comes twice: as a notice when NetUI is selected, and as a question when the
  // sheet's OK is tapped.
  Answer("NetUIが無線LAN管理ツール");
  screen_.Click(ui::kOk);
  Answer("NetUIが無線LAN管理ツール", ui::kYes);
  EXPECT_EQ(unit_.ExitCode(process_, true), 0U);
  // The list is exact, so it also proves that the network and address sections are gone.
  EXPECT_THAT(LinesOf(kSettingsFile),
              ElementsAre("[TITLE]", StartsWith("DATE="), StartsWith("TIME="), "VERSION=2.00", "NETUI_ONLY=ENABLED",
                          StartsWith("COMMENT=WifiSetup is used only"), "", "[WLAN]", "WLAN_CFGTOOL=NETUI"));
  EXPECT_EQ(os::ReadDword(kAppletKey, u"useNetui"), 1U);

  Open();
  // No page was chosen, so the sheet opened by itself on the detail page.
  EXPECT_TRUE(screen_.Get("NetUI          / NetUI").checked);
}

TEST_F(Sheet, TakesANetworkFromTheSurvey) {
  unit_.Sim("air add Peer 3 -55 adhoc");
  Open("基本設定");
  unit_.Advance(6s);
  screen_.Click(kWpa);
  const auto search = [&] {
    screen_.Click(kSearch);
    screen_.WaitForWindow("AirProbe");
    unit_.Advance(10s);
  };
  // The search is over when AirProbe has closed and the button can be used again.
  const auto search_ends = [&] {
    return unit_.AdvanceUntil([&] { return !screen_.FindWindow("AirProbe") && screen_.Get(kSearch).enabled; });
  };

  search();
  // Quitting AirProbe sends no hand-over, so the name stays empty.
  screen_.Key("Ctrl+Q");
  ASSERT_TRUE(search_ends());
  EXPECT_EQ(screen_.Text(kSsid), "");

  search();
  screen_.Key("Down");
  unit_.Run([&] {
    const std::vector<os::ProcessEntry> running = os::ListProcesses();
    // The process has to be opened before Enter picks the network, because its exit code is read
    // after it has ended.
    const auto survey = os::Process::Open(std::ranges::find(running, u"AirProbe.exe", &os::ProcessEntry::name)->id);
    ui::InjectText(u"\n");
    survey->Wait();
    // The code 20 shows that AirProbe was terminated by the search and did not close by itself.
    EXPECT_EQ(survey->ExitCode(), 20U);
  });
  ASSERT_TRUE(search_ends());
  EXPECT_EQ(screen_.Foreground().text, "WifiSetup");
  EXPECT_EQ(screen_.Text(kSsid), "Peer");
  // An ad-hoc network forces open WEP, even though WPA had been selected before the search.
  EXPECT_TRUE(Checked(kAdhoc) && Checked(kWep) && Checked(kOpen));
  EXPECT_FALSE(screen_.Get(kWpa).enabled);
}

}  // namespace
}  // namespace netcfg
