// NetTray, rebind and the two applets.
#include "netcfg/common/applet_key.h"
#include "netcfg/tests/netcfg_unit.h"
#include "platform/screen/driver.h"
#include "platform/ui/dialog.h"

namespace netcfg {
namespace {

constexpr os::Path kRebind = u"\\Windows\\rebind.exe";
constexpr os::Path kAppletHost = u"\\Windows\\control.exe";
constexpr char kConnectedTip[] = "QM47BG1: 接続";
constexpr char kDisconnectedTip[] = "QM47BG1: 切断";

class Tools : public NetcfgUnit {
 protected:
  bool TrayShows(const char* tip) const {
    return unit_.AdvanceUntil([&] { return screen_.Find(tip).has_value(); }, 60s, 250ms);
  }

  uint32_t IconWindow() const {
    for (const screen::Element& window : screen_.Describe().windows) {
      if (window.class_name == "NetUI") return window.handle;
    }
    return 0;
  }

  screen::Driver screen_{unit_};
};

TEST_F(Tools, TrayIconFollowsTheAdapterAndItsAddress) {
  BootJoined();
  ASSERT_TRUE(TrayShows(kConnectedTip));

  ASSERT_TRUE(os::WriteDword(kAppletKey, u"UseNetui", 1));
  screen_.Click(kConnectedTip);
  screen_.WaitForWindow("QM47BG1");
  EXPECT_TRUE(screen_.Find("192.168.0.100"));
  unit_.Sim("air remove TestNet");
  ASSERT_TRUE(TrayShows(kDisconnectedTip));
  unit_.Settle();
  EXPECT_TRUE(screen_.Find("0.0.0.0"));
  unit_.Sim("net address QM47BG1 10.1.1.1");
  ASSERT_TRUE(TrayShows(kConnectedTip));

  unit_.Sim("slot card out");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return IconWindow() == 0; }));
  EXPECT_FALSE(screen_.FindWindow("QM47BG1"));
  EXPECT_FALSE(screen_.Find(kConnectedTip));
  unit_.Sim("air add TestNet 6 -65");
  unit_.Sim("slot card in");
  ASSERT_TRUE(Joins("TestNet"));
  unit_.Advance(10s);

  ASSERT_TRUE(os::WriteDword(kAppletKey, u"UseNetui", 0));
  screen_.Click(kConnectedTip);
  screen_.WaitForWindow("AirProbe");
}

TEST_F(Tools, TrayReportsANetUiThatCannotBeLoaded) {
  PutFile(u"\\Windows\\netui.dll", "no library");
  unit_.BootWithClockStopped();
  unit_.Settle();
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[NetTray],Could not load netui.dll(193),E"));
  EXPECT_EQ(IconWindow(), 0U);
}

TEST_F(Tools, RebindRenewsTheIconAndTakesUpNewAddresses) {
  BootJoined();
  for (int round = 0; round < 5; ++round) {
    const uint32_t before = IconWindow();
    ASSERT_EQ(unit_.Run(kRebind, u""), 0U);
    ASSERT_TRUE(unit_.AdvanceUntil([&] { return IconWindow() != 0 && IconWindow() != before; }));
    ASSERT_TRUE(TrayShows(kConnectedTip));
  }

  ASSERT_TRUE(os::WriteDword(kTcpIp, u"EnableDHCP", 0));
  ASSERT_EQ(unit_.Run(kRebind, u""), 0U);
  unit_.Advance(10s);
  EXPECT_TRUE(screen_.Find(kDisconnectedTip));
}

TEST_F(Tools, RebindSaysWhatIsMissing) {
  unit_.Sim("slot card out");
  unit_.BootWithClockStopped();
  EXPECT_EQ(unit_.Run(kRebind, u""), 2U);

  ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn\\NDIS")));
  PutSettings("[STATIC]|SSID=TestNet");
  unit_.Reset();
  EXPECT_EQ(unit_.Run(kRebind, u""), 1U);
  EXPECT_THAT(unit_.Log(), HasSubstr("NDISUIO_DEVICE_NAME Open Error(37)"));
}

TEST_F(Tools, SlotPowerSwitchesTheSlotAndShowsTheCard) {
  constexpr int kPower = 1001, kDetection = 1006;
  unit_.BootWithClockStopped();
  const auto visit = [&](const char* detection, bool toggle) {
    const uint32_t host = unit_.Start(kAppletHost, u"SlotPower.cpl");
    screen_.WaitForWindow("CF/WLAN  電源設定");
    EXPECT_EQ(screen_.Text(kDetection), detection);
    EXPECT_THAT(screen_.Clipped(), IsEmpty());
    if (toggle) screen_.Click(kPower);
    screen_.Click(ui::kOk);
    ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.ExitCode(host, false) == 0U; }));
  };
  const auto card_enable = [] { return os::ReadDword(os::LocalMachine(u"Drivers\\BuiltIn\\PCMCIA"), u"CardEnable"); };

  visit("検知", /*toggle=*/true);
  EXPECT_EQ(card_enable(), 0U);
  unit_.Sim("slot card out");
  visit("空き", /*toggle=*/true);
  EXPECT_EQ(card_enable(), 1U);
  visit("非検知", /*toggle=*/false);
}

TEST_F(Tools, WifiAppletLastsAsLongAsWifiSetup) {
  unit_.BootWithClockStopped();
  const uint32_t host = unit_.Start(kAppletHost, u"WifiApplet.cpl");
  screen_.WaitForWindow("WifiSetup");
  unit_.Advance(5s);
  EXPECT_EQ(unit_.ExitCode(host, false), 259U);
  screen_.Click(ui::kCancel);
  EXPECT_EQ(unit_.ExitCode(host, true), 0U);
}

}  // namespace
}  // namespace netcfg
