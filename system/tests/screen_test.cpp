// What the system services do on the screen.
#include "devicecore.h"
#include "platform/kernel/debug.h"
#include "platform/screen/driver.h"
#include "platform/ui/loop.h"
#include "platform/ui/window.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

// Drives a simulated unit through key presses, temperature readings, elapsed time and service
// calls, then checks the windows, display settings and power state that follow. Programs run in
// unit_, while screen_ looks at that same unit's display and clicks on it. BootQuietly leaves the
// clock stopped, so the tests advance time themselves and can check a limit to the millisecond.
// The temperature and power-off settings are written before the boot, and RepeatMsg before a
// reset.
class Screen : public testing::Test {
 protected:
  // The parameters of the power broadcasts that a window gets for three long presses of the locked key.
  std::vector<uint32_t> BroadcastsOfThreePresses() {
    class Listener : public ui::Window {
      int32_t OnMessage(const ui::Message& message) override {
        if (message.number == 0x218) os::DebugPrint("<power {}>\r\n", message.wparam);
        return 0;
      }
    };
    // The log may already hold broadcasts from an earlier call in the same test, so only the text
    // past this length is read.
    const size_t known = unit_.Log().size();
    const test::Process program = unit_.Start([] {
      Listener listener;
      listener.Create({.title = u"Listener"});
      SysDisablePowerOff();
      ui::RunMessageLoop();
    });
    screen_.WaitForWindow("Listener");
    // The clock moves 1300 ms for a press of 1100 ms, so one press is over before the next begins.
    for (int press = 0; press < 3; ++press) {
      unit_.Sim("powerkey press 1100");
      unit_.Advance(1300ms);
    }

    std::vector<uint32_t> parameters;
    const std::string log = unit_.Log().substr(known);
    for (const std::string_view line : os::Split(log, '\n')) {
      // The prefix is seven characters long, so index 7 is the digit: "<power 4>" gives 4. Just
      // one digit is read, so a parameter has to stay below 10.
      if (line.starts_with("<power ")) parameters.push_back(line[7] - '0');
    }
    return parameters;
  }

  void Report(int readings) {
    for (int reading = 0; reading < readings; ++reading) unit_.Sim("temperature report 433");
  }

  Terminal unit_;
  screen::Driver screen_{unit_};
};

TEST_F(Screen, TheLockedPowerKeyIsAnnouncedToEveryWindow) {
  unit_.BootQuietly();
  EXPECT_THAT(BroadcastsOfThreePresses(), ElementsAre(4));

  unit_.Run([] { EXPECT_EQ(SysSetVirtualOffMode(1), 1); });
  unit_.Reset();
  EXPECT_THAT(BroadcastsOfThreePresses(), ElementsAre(4, 7, 4));

  Set(kSmuKey, u"RepeatMsg", 1);
  unit_.Reset();
  EXPECT_THAT(BroadcastsOfThreePresses(), ElementsAre(4, 4, 4));
}

TEST_F(Screen, TheFirstHotReadingWarnsTheUser) {
  unit_.BootQuietly();
  Report(1);
  screen_.WaitForWindow("Warn");
  EXPECT_EQ(screen_.MessageText(), "High Temperature Warn!");
  screen_.Click(ui::kOk);

  // Readings are counted from the dismissed warning: five stay silent and the sixth brings the
  // window back.
  Report(5);
  EXPECT_FALSE(screen_.FindWindow("Warn"));
  Report(1);
  EXPECT_TRUE(screen_.FindWindow("Warn"));
}

TEST_F(Screen, AUserWhoWasNotWarnedGetsTenSecondsBeforeTheSuspend) {
  Set(kSmuKey, u"TemperatureThreshWarn", 400);
  ASSERT_TRUE(os::WriteString(kSmuKey, u"TemperatureWarnTitle", u"警告"));
  unit_.BootQuietly();
  Report(13);
  screen_.WaitForWindow("警告");
  EXPECT_EQ(screen_.MessageText(), "High Temperature Off!");
  // 9999 ms and 1 ms add up to exactly ten seconds, so a suspend that came early or late would
  // fail one of the two checks.
  unit_.Advance(9999ms);
  EXPECT_FALSE(unit_.Suspended());
  unit_.Advance(1ms);
  EXPECT_TRUE(unit_.Suspended());
}

TEST_F(Screen, AHoldKeepsTheAutomaticPowerOffAway) {
  Set(os::LocalMachine(u"System\\CurrentControlSet\\Control\\Power"), u"ExtPowerOff", 40);
  unit_.BootQuietly();
  // Holds are counted: two disables less one enable leave one, which outlasts 75 s although the
  // setting is 40. The last enable releases it.
  unit_.Run([] {
    SysDisableAPO();
    SysDisableAPO();
    SysEnableAPO();
  });
  unit_.Advance(75s);
  EXPECT_FALSE(unit_.Suspended());

  unit_.Run([] { SysEnableAPO(); });
  unit_.Advance(40s);
  EXPECT_TRUE(unit_.Suspended());
}

TEST_F(Screen, BacklightAndContrastGoThroughTheDisplaysEscapes) {
  unit_.BootQuietly();
  // The two levels differ by one, so a getter that returned the other supply's level would fail.
  for (const auto& each : {std::pair(u"QM047", 5), std::pair(u"QL458", 7), std::pair(u"QL463", 2)}) {
    ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", each.first));
    unit_.Run([&] {
      int32_t battery = 0;
      int32_t external = 0;
      SysSetBLBattery(each.second);
      SysSetBLExpower(each.second - 1);
      EXPECT_EQ(SysGetBLBattery(&battery), 1);
      EXPECT_EQ(SysGetBLExpower(&external), 1);
      EXPECT_EQ(std::pair(battery, external), std::pair(each.second, each.second - 1));
    });
  }
  unit_.Run([&] {
    int32_t level = 0;
    SysSetContrast(11);
    EXPECT_EQ(SysGetContrast(&level), 1);

    // With the escapes failing, the setter still returns 1, but the getters return 0 and leave
    // their output alone, so level keeps the 11 read before.
    screen_.FailEscapes(true);
    EXPECT_EQ(SysSetBLBattery(1), 1);
    EXPECT_EQ(SysGetBLBattery(&level), 0);
    EXPECT_EQ(SysGetBLExpower(&level), 0);
    EXPECT_EQ(SysGetContrast(&level), 0);
    EXPECT_EQ(level, 11);
  });
}

TEST_F(Screen, OnlyUpsideDownCountsAsRotated) {
  unit_.BootQuietly();
  unit_.Run([] {
    EXPECT_EQ(SysSet180Rotate(1), 1);
    EXPECT_EQ(ui::ScreenRotation(), ui::Rotation::k180);
    EXPECT_EQ(SysGet180Rotate(), 1);
    ui::SetRotation(ui::Rotation::k270);
    EXPECT_EQ(SysGet180Rotate(), 0);
    SysSet180Rotate(0);
    EXPECT_EQ(ui::ScreenRotation(), ui::Rotation::k0);
  });
}

}  // namespace
}  // namespace system_test
