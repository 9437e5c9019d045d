// From the user's setting or the load to the clock and the core voltage.
#include <algorithm>

#include "devicecore.h"
#include "platform/devices/device.h"
#include "platform/kernel/event.h"
#include "system/dvf/display_divisor.h"
#include "system/dvf/policy.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

using dvf::Level;
using dvf::Profile;

// Boots a simulated unit, changes its speed through the user's mode, the load, an event or a
// suspend, and compares the clock, the core voltage and the order of the hardware accesses with
// what is expected. The helpers that ask for a change also advance the stopped clock so that it
// can finish, and tests that look at a change half way call the service directly instead. Steps
// empties the trace it returns, so each call covers what happened since the previous one. The
// SpeedPolicy tests need no unit and check the calculations alone.
constexpr auto kDvfKey = os::LocalMachine(u"Drivers\\BuiltIn\\DVF");
constexpr auto kVoltageKey = os::LocalMachine(u"Drivers\\BuiltIn\\DVF\\Voltage");
// Both are base addresses for reading and writing the running unit's speed state: kPage + 0x100
// holds the run level and kRegion + 12 the keep-turbo flag. Offsets are in bytes and need not be
// multiples of four, as kRegion + 65 shows.
constexpr uint32_t kPage = 0xBAB98000;
constexpr uint32_t kRegion = 0xBAB97000;

class Speed : public testing::Test {
 protected:
  // Switches the automatic steps off before the boot, so the load cannot move the clock. The
  // stored number is not the one SetMode takes: stored 0, 1 and 2 mean 520, 208 and 104 MHz, while
  // modes 0, 1 and 2 mean 104, 520 and 208 MHz.
  void BootAt(uint32_t speed_mode) {
    Set(kSpeedKey, u"AutoSpeedStepOn", 0);
    Set(kSpeedKey, u"SpeedMode", speed_mode);
    Boot();
  }

  void Boot() {
    unit_.BootQuietly();
    unit_.Advance(1s);
    unit_.Sim("board trace on");
  }

  // The 150 ms leave room for a change that waits in vain for a frame, which takes 63 ms in the
  // test of the missing frame.
  void SetMode(int32_t mode) {
    unit_.Run([=] { EXPECT_EQ(SysSetCPUMode(mode), 1); });
    unit_.Advance(150ms);
  }

  // Goes to the driver because SysSetCPUMode refuses this mode: 0x600 is the 1536 that
  // SysGetCPUMode reports afterwards.
  void ForceSlowClock() {
    unit_.Run([] { EXPECT_TRUE(os::ControlDevice(u"SMU1:", 0x80000020, os::BytesOf(uint32_t{0x600}))); });
    unit_.Advance(150ms);
  }

  void SetLoad(const std::string& load) {
    unit_.Sim("processor load " + load);
    unit_.Advance(500ms);
  }

  // The event carries no value, so a flag that belongs to it has to be written before this call.
  void Signal(std::u16string_view event) {
    unit_.Run([&] { os::Event::Open(event)->Set(); });
    unit_.Advance(90ms);
  }

  // The trace since it was last taken, without the pins and the switching of the regulator's bus.
  Lines Steps() {
    unit_.Sim("board trace on");
    Lines lines = unit_.TakeHistory("board");
    // Lines are matched by how they start, so "clocks 0x04" is dropped while "clocks 0x00" stays.
    std::erase_if(lines, [](const std::string& line) {
      return std::ranges::any_of(std::array{"pins", "power manager", "clocks 0x04", "display 0x10", "monitor"},
                                 [&](const char* start) { return line.starts_with(start); });
    });
    return lines;
  }

  std::string Core() const { return unit_.Sim("clocks core") + ", voltage " + unit_.Sim("regulator voltage"); }

  Terminal unit_;
};

class SpeedWithOrWithoutHook : public Speed, public testing::WithParamInterface<uint32_t> {};
INSTANTIATE_TEST_SUITE_P(VsyncHook, SpeedWithOrWithoutHook, testing::Values(1, 0));

TEST_P(SpeedWithOrWithoutHook, TheClockChangesBetweenFramesAndNeverOutrunsTheVoltage) {
  Set(kDvfKey, u"VsyncHook", GetParam());
  BootAt(0);
  // With the hook the line is absent and the comparison gives true, which equals 1; without it the
  // line is there and false equals 0.
  EXPECT_EQ(unit_.Log().find("[DVF] MainInit: Enter Polling Mode\r\n") == std::string::npos, GetParam());

  SetMode(0);
  EXPECT_EQ(os::ReadDword(kSpeedKey, u"SpeedMode"), 2u);
  // On the way down the clock falls first and the voltage follows, since the old clock still needs
  // the old voltage.
  EXPECT_THAT(Steps(),
              ElementsAre("clocks 0x00 = 0x02000108", "frame end", "clock call 0xA", "display 0x0C = 0x00000007",
                          "regulator 2 = 0", "regulator 0 = 14", "regulator 2 = 1", "run level 1"));
  EXPECT_EQ(Core(), "104 MHz, voltage 14");

  SetMode(1);
  // On the way up the voltage rises first. The clock then climbs in two steps, through run level 3
  // to 4, each with its own frame end.
  EXPECT_THAT(Steps(), ElementsAre("regulator 2 = 0", "regulator 0 = 40", "regulator 2 = 1", "clocks 0x00 = 0x00000110",
                                   "frame end", "display 0x0C = 0x0000000F", "clock call 0xA", "run level 3",
                                   "clocks 0x00 = 0x00000290", "frame end", "display 0x0C = 0x0000000F",
                                   "clock call 0xB", "run level 4"));
  EXPECT_EQ(Core(), "520 MHz, voltage 40");

  // With the display off there is no frame to wait for, so the trace has no "frame end".
  unit_.Run([] { SysDisplayOff(); });
  SetMode(2);
  EXPECT_THAT(Steps(), ElementsAre("clocks 0x00 = 0x00000290", "display 0x0C = 0x0000000F", "clock call 0xA",
                                   "regulator 2 = 0", "regulator 0 = 22", "regulator 2 = 1", "run level 2"));
}

TEST_F(Speed, AMissingFrameOrAStalledRegulatorDoesNotStopAChange) {
  BootAt(1);
  unit_.Sim("display frames off");
  unit_.Sim("regulator stall on");
  // SetMode would advance 150 ms and miss the moment: the clock changes at 63 ms, and the stalled
  // regulator stays at 22.
  unit_.Run([] { SysSetCPUMode(0); });
  unit_.Advance(62ms);
  EXPECT_EQ(Core(), "208 MHz, voltage 22");
  unit_.Advance(1ms);
  EXPECT_EQ(Core(), "104 MHz, voltage 22");
}

TEST_F(Speed, OnlyTheHookDisarmsTheFramePinWhenNoFrameCame) {
  constexpr uint32_t kEdgeEnable = 0xA5300038, kFramePin = 0x400000;
  for (const uint32_t hook : {1, 0}) {
    Set(kDvfKey, u"VsyncHook", hook);
    BootAt(1);
    unit_.Sim("display frames off");
    unit_.Run([] { SysSetCPUMode(0); });
    unit_.Advance(100ms);
    // Without the hook the change is still waiting after 100 ms, and switching the display off is
    // what lets it go on. The pin's bit then stays set, whereas the hook clears it.
    if (hook == 0) {
      EXPECT_EQ(unit_.Sim("clocks core"), "208 MHz");
      unit_.Run([] { SysDisplayOff(); });
      unit_.Advance(10ms);
    }
    EXPECT_EQ(unit_.Sim("clocks core"), "104 MHz") << hook;
    EXPECT_EQ(unit_.Word(kEdgeEnable) & kFramePin, hook != 0 ? 0 : kFramePin) << hook;
    unit_.Off();
  }
}

TEST_F(Speed, VoltageSettingsCountForTheFirstRegulatorOnly) {
  Set(kVoltageKey, u"Turbo", 44);
  Set(kVoltageKey, u"Off", 7);
  Set(kVoltageKey, u"91M", 9);
  BootAt(0);
  EXPECT_EQ(Core(), "520 MHz, voltage 44");
  // The settings for Off and 91M can be read back from the page, at offsets 4 and 8. With the
  // other regulator offset 4 reads 0 although the registry still holds 7.
  EXPECT_EQ(std::pair(unit_.Word(kPage + 4), unit_.Word(kPage + 8)), std::pair(7u, 9u));

  unit_.Sim("regulator fit 1587");
  unit_.Reset();
  unit_.Advance(1s);
  EXPECT_EQ(Core(), "312 MHz, voltage 30");
  EXPECT_EQ(unit_.Word(kPage + 4), 0);
  // Called for its side effect: tracing is on and the history empty, so the next call returns just
  // the two mode changes.
  Steps();
  SetMode(0);
  SetMode(2);
  EXPECT_THAT(Steps(), ElementsAre("clocks 0x00 = 0x02000108", "clock call 0xA", "display 0x0C = 0x00000007",
                                   "regulator 10", "run level 1", "regulator 20", "clocks 0x00 = 0x00000190",
                                   "display 0x0C = 0x0000000F", "clock call 0x2", "run level 2"));

  unit_.Sim("regulator fit none");
  unit_.Reset();
  EXPECT_THAT(unit_.Log(), HasSubstr("[DVF] PowerIC unknown\r\n[DVF] Init---(0)\r\n"));
}

TEST_F(Speed, AutomaticSpeedFollowsTheLoadAndItsKind) {
  Boot();
  // The order matters, because each load starts from the level the one before it left. From run
  // level 1 a load of 20 changes nothing and 21 raises it to 2. At 95, run level 4 is reached only
  // when both further numbers are high.
  const std::pair<std::string, uint32_t> kLoads[]{
      {"30", 2},     {"19", 1},      {"20", 1},     {"21", 2}, {"95 50 1", 2},
      {"95 5 9", 2}, {"95 50 9", 4}, {"95 5 1", 2}, {"0", 1},
  };
  for (const auto& [load, run_level] : kLoads) {
    SetLoad(load);
    EXPECT_EQ(unit_.Word(kPage + 0x100), run_level) << load;
  }

  // A mode chosen by the user ends the automatic steps: a load of 30 gave run level 2 above but
  // now leaves 4.
  SetMode(1);
  SetLoad("30");
  EXPECT_EQ(unit_.Word(kPage + 0x100), 4);
}

TEST_F(Speed, AZeroFrequencyKeepsTheProfilersRates) {
  Set(kDvfKey, u"FreqMid", 0);
  BootAt(0);
  SetLoad("100 30 2");
  EXPECT_EQ(unit_.Word(kRegion + 65), 52'000'000);
  SetMode(2);
  // Read after the mode change and before the new load, so the comparison below covers only the
  // sampling done while the frequency is zero.
  const uint32_t rate = unit_.Word(kRegion + 21);
  SetLoad("100 70 2");
  EXPECT_EQ(unit_.Word(kRegion + 65), 0);
  EXPECT_EQ(unit_.Word(kRegion + 21), rate);
}

TEST_F(Speed, KeepTurboOverrulesTheLoad) {
  Boot();
  // The flag is written before the event that announces it. While it is set, a load of 30 runs at
  // 520 MHz instead of the middle level.
  unit_.SetWord(kRegion + 12, 1);
  Signal(u"DVF/KeepTurboUpdate");
  SetLoad("30");
  EXPECT_EQ(Core(), "520 MHz, voltage 40");

  unit_.SetWord(kRegion + 12, 0);
  Signal(u"DVF/KeepTurboUpdate");
  SetLoad("10");
  EXPECT_EQ(Core(), "104 MHz, voltage 14");
}

TEST_F(Speed, AnIdleTerminalDropsToTheSlowClockUntilSomethingStirs) {
  Boot();
  SetLoad("0");
  unit_.Advance(12s);
  EXPECT_EQ(Core(), "104 MHz, voltage 14");

  // The 12 idle seconds are already over, so the slow clock follows within 300 ms once this word
  // is set.
  unit_.SetWord(kPage + 0x400, 1);
  // The power controller hears of the slow clock only once the clock is there.
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.Word(kRegion + 4) == 2; }, 300ms, 5ms));
  EXPECT_EQ(Core(), "13 MHz, voltage 14");
  EXPECT_EQ(unit_.Word(0xA5800000), 0x88000108);
  EXPECT_EQ(unit_.Word(0xA4300004), 2);

  // The key press starts the idle time anew: the clock is still 104 MHz after 9 s and back at 13
  // MHz after 11 s.
  unit_.Sim("powerkey press 100");
  unit_.Advance(9s);
  EXPECT_EQ(Core(), "104 MHz, voltage 14");
  EXPECT_EQ(unit_.Word(0xA4300004), 0x18);
  unit_.Advance(2s);
  EXPECT_EQ(Core(), "13 MHz, voltage 14");

  // The two loads differ only in the second number: 5 leaves the slow clock in place and 50 ends
  // it.
  SetLoad("95 5 1");
  EXPECT_EQ(Core(), "13 MHz, voltage 14");
  SetLoad("95 50 1");
  EXPECT_EQ(unit_.Word(kRegion + 4), 4);
}

TEST_F(Speed, AKeepAliveDuringASuspendEndsTheSlowClockAtTheResume) {
  // A voltage of its own for 13 MHz tells the slow clock from 104 MHz by the voltage too, 9
  // against 14.
  Set(kVoltageKey, u"13M", 9);
  Boot();
  SetLoad("0");
  unit_.SetWord(kPage + 0x400, 1);
  unit_.Advance(12s);
  unit_.Sim("power suspend");
  Signal(u"DVF/KeepAlive");
  ASSERT_EQ(Core(), "13 MHz, voltage 9");

  unit_.Sim("power wake");
  unit_.Advance(100ms);
  EXPECT_EQ(Core(), "104 MHz, voltage 14");
  EXPECT_EQ(unit_.Word(0xA4300004), 0x18);
}

TEST_F(Speed, TheForcedSlowClockHoldsThroughEventsAndASuspend) {
  BootAt(0);
  unit_.SetWord(kRegion + 8, 0);
  ForceSlowClock();
  // The voltage drops from 40 to 14 only after the clock call, as in any other step down.
  EXPECT_THAT(Steps(), ElementsAre("clocks 0x00 = 0xC8000290", "memory 0x04 = 0x00000002", "clocks 0x00 = 0xC8000290",
                                   "display 0x0C = 0x00000003", "clock call 0x2", "debug port 0x0C = 0x00000080",
                                   "debug port 0x00 = 0x00000007", "debug port 0x04 = 0x00000000",
                                   "debug port 0x0C = 0x00000000", "regulator 2 = 0", "regulator 0 = 14",
                                   "regulator 2 = 1", "run level 0"));
  Signal(u"DVF/KeepAlive");
  EXPECT_EQ(Core(), "13 MHz, voltage 14");
  // Both requests return false although the clock does change, so the result says nothing about
  // the clock.
  for (const auto& each : {std::pair(0x80000008, "104 MHz"), std::pair(0x80000004, "13 MHz")}) {
    unit_.RunSkippingWaits([&] { EXPECT_FALSE(os::ControlDevice(u"DVF1:", each.first)); });
    EXPECT_EQ(unit_.Sim("clocks core"), each.second);
  }

  // The suspend itself runs at 520 MHz and 40, and the forced slow clock is taken up again after
  // the wake.
  unit_.Sim("controller raise 4");
  ASSERT_TRUE(unit_.Suspended());
  EXPECT_EQ(Core(), "520 MHz, voltage 40");
  unit_.Sim("power wake");
  unit_.Advance(100ms);
  EXPECT_EQ(Core(), "13 MHz, voltage 14");

  unit_.Run([] {
    int32_t mode = 0;
    SysGetCPUMode(&mode);
    EXPECT_EQ(mode, 1536);
    EXPECT_EQ(SysSetCPUMode(1536), 0);
    EXPECT_EQ(SysSetCPUMode(1100), 0);
  });
  SetMode(2);
  EXPECT_EQ(Core(), "208 MHz, voltage 22");
  EXPECT_EQ(unit_.Word(0xA4600000), 8);
}

TEST_F(Speed, ASuspendWaitsForARunningChangeButNotForEver) {
  // With 200 the suspend waits for the change, completes within 10 ms and logs no timeout. With 0
  // it goes ahead at once and logs one.
  for (const uint32_t timeout : {200, 0}) {
    Set(kDvfKey, u"PowerTimeOut", timeout);
    BootAt(1);
    unit_.Sim("display frames off");
    unit_.Run([] { SysSetCPUMode(0); });
    unit_.Settle();
    unit_.Sim("power suspend");
    EXPECT_EQ(unit_.Suspended(), timeout == 0);
    unit_.Advance(10ms);
    EXPECT_TRUE(unit_.Suspended());
    EXPECT_EQ(unit_.Log().find("[DVF] D3 timeout\r\n") != std::string::npos, timeout == 0);
    unit_.Off();
  }
}

TEST(SpeedPolicy, TheThresholdsAndTheProfileChooseTheLevel) {
  struct Case {
    uint32_t load;
    uint32_t profile;
    Level present;
    std::optional<Level> chosen;
  };
  // A case without a fourth value expects no choice at all, as for loads 4 and 90 at the ends of
  // the thresholds 5, 20, 50 and 90. A load equal to a threshold belongs above it: 19 gives low,
  // 20 gives middle. Profile 0 moves down one level at a time.
  constexpr Case kCases[]{
      {4, 1, Level::kHigh},
      {19, 1, Level::kHigh, Level::kLow},
      {20, 1, Level::kHigh, Level::kMiddle},
      {50, 0, Level::kHigh, Level::kMiddle},
      {50, 0, Level::kMiddle, Level::kLow},
      {60, 1, Level::kLow, Level::kMiddle},
      {60, 3, Level::kMiddle, Level::kHigh},
      {60, 2, Level::kLow},
      {90, 1, Level::kLow},
  };
  for (const Case& each : kCases) {
    EXPECT_EQ(dvf::ChooseLevel(each.load, Profile{each.profile}, each.present, {5, 20, 50, 90}), each.chosen)
        << each.load;
  }
  EXPECT_EQ(dvf::Classify(10, 9), std::nullopt);
  EXPECT_EQ(dvf::Classify(50, 4), std::nullopt);
  // A total of zero gives no load instead of a division by zero, and a first value above the total
  // gives 0. The last case is (4 - 1) / 4 = 75 percent, with numbers whose product with 100 does
  // not fit in 32 bits.
  EXPECT_EQ(dvf::Load(5, 0), std::nullopt);
  EXPECT_EQ(dvf::Load(400, 300), 0);
  EXPECT_EQ(dvf::Load(1'000'000'000, 4'000'000'000), 75);
}

TEST(SpeedPolicy, TheDisplayDivisorFitsItsRegister) {
  using dvf::DisplayDivisor;
  // The results agree with 7 * 1300 = 9100 and 17 * 1300 / 4 = 5525. With the top bit set the
  // clock is 1300, whatever the 16 in the low bits would give.
  EXPECT_EQ(dvf::DisplayClock(7), 9100);
  EXPECT_EQ(dvf::DisplayClock(17), 5525);
  EXPECT_EQ(dvf::DisplayClock(0x80000010), 1300);
  EXPECT_EQ(dvf::DivisorFor(10400, 39001), (DisplayDivisor{15, true}));
  EXPECT_EQ(dvf::DivisorFor(1300, 1'000'000), (DisplayDivisor{1, true}));
  EXPECT_EQ(dvf::DivisorFor(10400, 2079), (DisplayDivisor{150, false}));
  // Halving the rate from 2079 to 1039 would double the divisor from 150 to about 300, so it is
  // held at 255, the most that eight bits can take.
  EXPECT_EQ(dvf::DivisorFor(10400, 1039), (DisplayDivisor{255, false}));
}

}  // namespace
}  // namespace system_test
