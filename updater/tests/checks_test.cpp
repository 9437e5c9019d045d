#include "devicecore.h"
#include "platform/ndis/uio.h"
#include "updater/swuupdate/environment.h"
#include "updater/tests/site.h"

namespace updater {
namespace {

using namespace test;
using testing::IsEmpty;
using testing::StartsWith;

constexpr int kWarningTextId = 1043;

class UpdaterChecks : public testing::Test, protected Site {
 protected:
  UpdaterChecks() {
    Offer({{}});
    unit.BootWithClockStopped();
  }

  // Empty when none shows.
  std::string Warning() const {
    unit.Settle();
    return screen.FindWindow("警告") ? screen.Text(kWarningTextId) : "";
  }
};

TEST(UpdaterThresholds, FollowTheLevel) {
  using Status = os::PowerStatus;
  EXPECT_TRUE(BatterySuffices({true, 0}, 4));
  EXPECT_TRUE(BatterySuffices({false, 25, Status::kBatteryCritical}, 1));
  EXPECT_FALSE(BatterySuffices({false, 99}, 4));
  EXPECT_TRUE(BatterySuffices({false, 100, Status::kBatteryLow}, 2));
  EXPECT_FALSE(BatterySuffices({false, 100, Status::kBatteryCritical}, 2));
  EXPECT_FALSE(BatterySuffices({false, 100, Status::kBatteryLow}, 3));

  constexpr std::pair<uint8_t, int32_t> kWeakestSignals[] = {{1, -77}, {2, -65}, {3, -52}, {4, -40}};
  for (const auto& [level, dbm] : kWeakestSignals) {
    EXPECT_TRUE(SignalSuffices(dbm, level)) << dbm;
    EXPECT_FALSE(SignalSuffices(dbm - 1, level)) << dbm;
  }
  EXPECT_FALSE(SignalSuffices(-95, 1));
  EXPECT_TRUE(SignalSuffices(-95, 0));
}

TEST_F(UpdaterChecks, WaitForTheBatteryAndThenForTheSignal) {
  Configure({.attributes = ""});
  unit.Sim("power mains off");
  unit.Sim("power battery 49");
  StartUpdater();
  EXPECT_THAT(Warning(), StartsWith("電池残量が不足しているため"));
  EXPECT_THAT(screen.Clipped(), IsEmpty());
  unit.Sim("power battery 50");
  unit.Advance(2999ms);
  EXPECT_THAT(Warning(), StartsWith("電池残量が不足しているため"));
  unit.Advance(1ms);
  EXPECT_THAT(Warning(), StartsWith("電波強度が不足しているため"));
  screen.Click("中止");
  EXPECT_THAT(AwaitMessage(), StartsWith("無線強度確認: 処理の中止が指示されました\r\n"));
}

TEST_F(UpdaterChecks, WantAnAddressAndHalfTheSignal) {
  Configure({.attributes = R"(complete="yes")"});
  unit.Sim("air add Office 6 -65");
  unit.RunSkippingWaits([] {
    using namespace os::ndis;
    ASSERT_TRUE(Uio::Open()->Set(u"QM47BG1", OID_802_11_SSID, Ssid::From("Office")));
  });
  unit.Sim("net address QM47BG1 0.0.0.0");
  StartUpdater();
  EXPECT_THAT(Warning(), StartsWith("電波強度が不足しているため"));
  unit.Sim("air level Office -66");
  unit.Sim("net address QM47BG1 10.0.0.5");
  unit.Advance(30s);
  EXPECT_THAT(Warning(), StartsWith("電波強度が不足しているため"));
  unit.Sim("air level Office -65");
  EXPECT_EQ(AwaitExit(), 0U);
}

TEST_F(UpdaterChecks, KeepTheTerminalOnOnlyWhileTheRunLasts) {
  const auto expect_held = [&](bool held) {
    unit.Run([held] {
      EXPECT_EQ(SysGetAPO(), held ? 1 : 0);
      EXPECT_EQ(SysGetPowerOff(), held ? 1 : 0);
    });
  };
  Configure({});
  StartUpdater();
  AwaitMessage();
  expect_held(true);
  AwaitExit();
  expect_held(false);
}

TEST_F(UpdaterChecks, WaitTenSecondsUnseenForASignalAndThenForAnAnswerToThePing) {
  Configure({});
  unit.Sim("net ping 127.0.0.1 off");
  StartUpdater();
  unit.Advance(5s);
  EXPECT_EQ(Warning(), "");
  unit.Advance(5999ms);
  EXPECT_EQ(screen.MessageText(), "");
  unit.Advance(1ms);
  EXPECT_THAT(screen.MessageText(), StartsWith("接続ホスト[127.0.0.1]からの応答がありません\r\n"));
  EXPECT_EQ(screen.Foreground().text, "接続ホスト存在確認");
  screen.Click(ui::kYes);
  EXPECT_EQ(AwaitExit(), std::nullopt) << "it resets";
}

}  // namespace
}  // namespace updater
