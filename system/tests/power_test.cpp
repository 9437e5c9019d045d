// From a program's call, a key or an interrupt to the power controller.
#include "devicecore.h"
#include "directdsv.h"
#include "platform/devices/device.h"
#include "platform/kernel/event.h"
#include "platform/loader/library.h"
#include "system/smu/temperature_watch.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

using os::Error;

constexpr uint32_t kController = 0xB6600200;
constexpr uint32_t kWakeControl = kController + 0x60;
constexpr uint32_t kBootRecord = 0x9AB9B000;
constexpr uint32_t kInhibitFlags = 0x9AB98104;
constexpr auto kMaskKey = os::LocalMachine(u"Drivers\\VANTO\\PCTL");

class Power : public testing::Test {
 protected:
  // Until the processor has found its speed.
  void Boot() {
    unit_.BootQuietly();
    unit_.Advance(1s);
  }

  // Whether the terminal is suspended afterwards.
  bool Press(os::Milliseconds held) {
    unit_.Sim(fmt::format("powerkey press {}", held.count()));
    unit_.Advance(held + 200ms);
    return unit_.Suspended();
  }

  void Wake() {
    unit_.Sim("power wake");
    ASSERT_FALSE(unit_.Suspended());
  }

  Terminal unit_;
};

TEST_F(Power, ASoftResetKeepsTheWakeSources) {
  Boot();
  unit_.Run([] {
    EXPECT_EQ(SysSetBootup(0x1000), 1);
    EXPECT_EQ(SysSetBootup(0x4000), -3);
  });
  EXPECT_EQ(unit_.Word(kWakeControl), 0x3C);

  unit_.RunUntilReset([] { SysSoftReset(); });
  EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre("reset"));
  EXPECT_EQ(unit_.Word(kWakeControl), 0x3C);
  unit_.Run([] {
    int32_t bits = 0;
    EXPECT_EQ(SysGetBootup(&bits), 1);
    EXPECT_EQ(bits, 0x1000);
  });
  EXPECT_THAT(unit_.Log(), Not(HasSubstr(",E\r")));
}

TEST_F(Power, ASuspendSavesTheControllerAndEndsTheLocksButNotTheHolds) {
  Set(kSmuKey, u"PscFltCtl", 0x1234);
  Set(kSmuKey, u"TrigOnHoldTime", 0xD);
  Set(kSmuKey, u"SetSystemPowerStateOption", 0x1000);
  Boot();
  unit_.SetWord(0xB6600A14, 0xFA);
  unit_.SetWord(kInhibitFlags, 0x80);
  test::Process program = unit_.Start([] {
    SysDisablePowerOff();
    SysDisableAPO();
    EXPECT_EQ(SysPowerOff(), 1);
    EXPECT_EQ(SysGetPowerOff(), 0);
    EXPECT_EQ(SysEnablePowerOff(), 0);
    EXPECT_EQ(SysGetAPO(), 1);
  });
  ASSERT_TRUE(unit_.Suspended());
  EXPECT_EQ(unit_.Word(0xB6600A10), 2);
  EXPECT_EQ(unit_.Word(0xB6600A14), 0xF5);
  EXPECT_EQ(unit_.Word(kController + 0x10), 0);

  Wake();
  program.Join();
  EXPECT_EQ(unit_.Word(kController + 0x10), 0x1234);
  EXPECT_EQ(unit_.Word(kController + 0x44), 0x2007);
  EXPECT_EQ(unit_.Word(kInhibitFlags), 0);
  EXPECT_LT(unit_.Word(kBootRecord + 0x524), unit_.Word(kBootRecord + 0x55C));
  EXPECT_LT(unit_.Word(kBootRecord + 0x55C), unit_.Word(kBootRecord + 0x584));
  EXPECT_EQ(unit_.Word(kBootRecord + 0x700), 0x50484132);
  EXPECT_THAT(unit_.TakeHistory("power"), ElementsAre("suspend with options 0x1000", "resume"));
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],IOCTL_SMU_POWER_OFF,I\r\n"));
}

TEST_F(Power, ThePowerKeyNeedsASecondAndNoLockAndRestsAfterAResume) {
  Boot();
  unit_.Run([] { EXPECT_EQ(SysDisablePowerOff(), 1); });
  unit_.Run([] {
    EXPECT_EQ(SysDisablePowerOff(), 1);
    EXPECT_EQ(SysEnablePowerOff(), 1);
  });
  EXPECT_FALSE(Press(1100ms));

  unit_.Run([] { EXPECT_EQ(SysEnablePowerOff(), 1); });
  EXPECT_FALSE(Press(900ms));
  EXPECT_TRUE(Press(1100ms));
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],PowerKey,I\r\n"));
  EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre("suspended with cause 0x06 at run level 4"));

  EXPECT_FALSE(Press(1100ms));  // wakes it, 1.3 s ago
  unit_.Advance(8600ms);
  EXPECT_FALSE(Press(1100ms));
  EXPECT_TRUE(Press(1100ms));
}

TEST_F(Power, ThePowerKeyIsMaskedAfterAnAccessToAProtectedStore) {
  Set(kSmuKey, u"PowerOffKeyReadyTime", 0);
  Boot();
  unit_.Run([] {
    EXPECT_EQ(SysSetStorageOffMaskTime(5, 2), 1);
    Set(kMaskKey, u"CAPDDT", 4500);
    int32_t time = 0;
    int32_t flags = 0;
    EXPECT_EQ(SysGetStorageOffMaskTime(&time, &flags), 1);
    EXPECT_EQ(std::pair(time, flags), std::pair(5, 2));
  });
  unit_.Sim("storage access sd");
  unit_.Advance(4400ms);
  EXPECT_FALSE(Press(1100ms));
  unit_.Sim("storage access flash");
  EXPECT_TRUE(Press(1100ms));

  Wake();
  Set(kMaskKey, u"CAPDDT", 70000);
  unit_.Sim("storage access sd");
  EXPECT_TRUE(Press(1100ms));

  Wake();
  ASSERT_TRUE(os::WriteString(kMaskKey, u"CAPDDT", u"5000"));
  EXPECT_TRUE(Press(1100ms));
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],GetCAPDDT:RegQueryValueEx CAPDDT failed,E\r\n"));
}

TEST_F(Power, TheOptionalThreadsWatchTheKeyAndTestTheIndicator) {
  for (const char16_t* name :
       {u"bPowerButtonIsrThread", u"bPowerStateMonitorThread", u"bSystemWatcherThread", u"bTestThread"}) {
    Set(kSmuKey, name, 1);
  }
  Boot();
  constexpr uint32_t kIndicators = 0xB6600C00;
  EXPECT_EQ(unit_.Word(kIndicators + 0x48), 0x201);
  EXPECT_EQ(unit_.Word(kIndicators + 0x54), 2);
  unit_.Advance(3s);
  EXPECT_EQ(unit_.Word(kIndicators + 0x54), 4);

  unit_.SetWord(0xB6600A24, 1);  // down, without anybody announcing it
  unit_.Advance(2100ms);
  EXPECT_TRUE(unit_.Suspended());
  unit_.SetWord(kIndicators + 0x48, 0);
  Wake();
  unit_.Advance(3100ms);
  EXPECT_EQ(unit_.Word(kIndicators + 0x48), 0x201);
}

TEST_F(Power, InterruptCausesAreHandledOneByOne) {
  Boot();
  unit_.Sim("board trace on");
  unit_.Sim("controller raise 0x5");
  ASSERT_TRUE(unit_.Suspended());
  Wake();
  Lines writes = unit_.TakeHistory("board");
  std::erase_if(
      writes, [](auto& line) { return !line.starts_with("controller 0x60") && !line.starts_with("controller 0x40"); });
  EXPECT_THAT(writes, ElementsAre("controller 0x60 = 0x00010000", "controller 0x40 = 0x00000001",
                                  "controller 0x60 = 0x00040000", "controller 0x40 = 0x00000004"));
  EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre("suspended with cause 0x04 at run level 4"));
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],Reset,I\r\n"));
}

TEST_F(Power, TheFirstInhibitThatIsSetNamesTheCause) {
  struct Case {
    uint32_t status;
    uint32_t shared_flags;
    std::string line;
    uint32_t stamp;
    std::string suspended_with;
  };
  const Case kCases[]{
      {0x2B0, 0, "IST LV3,E", 0x5D0, "0x01 at run level 1"},
      {0x2A0, 0, "BatteryCover,I", 0x5E4, "0x05 at run level 4"},
      {0x80, 0x20, "LoVlt25,I", 0x5D4, "0x02 at run level 4"},
      {0x80, 0, "LoVlt2,I", 0x5D8, "0x03 at run level 4"},
      {0x1, 0x400, "IST unknown inhibit(000000401),E", 0x55C, "0x03 at run level 1"},
  };
  Boot();
  for (const Case& each : kCases) {
    unit_.SetWord(kInhibitFlags, each.shared_flags);
    unit_.Sim(fmt::format("controller raise 2 {}", each.status));
    EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre("suspended with cause " + each.suspended_with));
    EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU]," + each.line + "\r\n"));
    EXPECT_NE(unit_.Word(kBootRecord + each.stamp), 0);
    Wake();
  }
}

TEST_F(Power, TheCradleIsFoundAndReported) {
  Boot();
  unit_.RunSkippingWaits([] {
    const os::Instant asked = os::Now();
    EXPECT_EQ(SysCheckIOBOX(50), 1);
    EXPECT_EQ(os::Now() - asked, 200ms);
  });

  test::Process waiting = unit_.Start([] { EXPECT_EQ(SysCheckIOBOX(4'000'000), 0); });
  unit_.Advance(1s);
  unit_.Sim("cradle in");
  unit_.Advance(200ms);
  waiting.Join();
  const auto announced = [&] { unit_.Run([] { EXPECT_TRUE(os::Event::Open(u"IOBOXEvent")->Wait(0ms)); }); };
  announced();
  unit_.Run([] { EXPECT_EQ(SysCheckIOBOX(50), 0); });
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],Cradle+,I\r\n"));

  unit_.Advance(4s);
  unit_.Sim("cradle out");
  unit_.Advance(1849ms);
  EXPECT_THAT(unit_.Log(), Not(HasSubstr("Cradle-")));
  unit_.Advance(1ms);
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],Cradle-,I\r\n"));
  announced();
}

TEST(Temperature, WarnsAtOnceAndThenAtEverySeventhHotReading) {
  smu::TemperatureWatch watch({.warn = 500, .off = 0});
  std::vector<int> warnings;
  for (int reading = 1; reading <= 30; ++reading) {
    if (watch.Add(reading == 17 ? 501 : 500).warn) warnings.push_back(reading);
  }
  // Six hot readings must follow the seeds, and the cool one, before the count goes on.
  EXPECT_THAT(warnings, ElementsAre(1, 7, 14, 27));
}

TEST_F(Power, TheThirteenthHotReadingSuspendsAndAResumeStartsAfresh) {
  Boot();
  for (int round = 0; round < 2; ++round) {
    for (int reading = 1; reading <= 13; ++reading) {
      unit_.Sim("temperature report 433");
      ASSERT_EQ(unit_.Suspended(), reading == 13);
    }
    EXPECT_THAT(unit_.TakeHistory("controller"), ElementsAre("suspended with cause 0x09 at run level 1"));
    Wake();
  }
  EXPECT_THAT(unit_.Log(), HasSubstr("Excep@K,1,[SMU],Temperature High,I\r\n"));
}

TEST_F(Power, VirtualOffSwitchesEverythingOffAndBack) {
  Boot();
  unit_.Run([&] {
    const auto state = [&] {
      int32_t speed = 0;
      int32_t mode = 0;
      SysGetCPUMode(&speed);
      SysGetVirtualOffMode(&mode);
      unit_.Settle();
      return fmt::format("touch {}, display {}, {}, APO {}, lock {}, speed {}, mode {}", unit_.Sim("touch status"),
                         unit_.Sim("display status"), unit_.Sim("keyboard status"), SysGetAPO(), SysGetPowerOff(),
                         speed, mode);
    };
    SysSetCPUMode(1);
    SysDisableAPO();
    EXPECT_EQ(SysSetVirtualOffModeEx(1), 1);
    EXPECT_EQ(SysSetVirtualOffModeEx(1), 0);
    EXPECT_EQ(state(), "touch off, display off, mode 1, lock 1, Fn 1, triggers 0, APO 1, lock 1, speed 0, mode 2");
    EXPECT_EQ(SysSetVirtualOffModeEx(0), 1);
    EXPECT_EQ(state(), "touch on, display on, mode 1, lock 0, Fn 1, triggers 1, APO 1, lock 0, speed 3, mode 0");
    SysEnableAPO();
    EXPECT_EQ(SysGetAPO(), 0);

    EXPECT_EQ(SysAudioOff(), 1);
    EXPECT_EQ(SysGetAudioPowerState(), 0);
    EXPECT_EQ(SysAudioOn(), 1);
    EXPECT_EQ(SysGetAudioPowerState(), 1);
  });
}

TEST_F(Power, BadBuffersAndUnknownCodesGetTheirAnswers) {
  struct Case {
    std::u16string_view device;
    uint32_t code;
    size_t input;
    size_t output;
    int32_t result;
    Error error = Error::kNone;
  };
  constexpr Error kBad = Error::kInvalidParameter;
  constexpr Case kCases[]{
      {u"DSV1:", 0x501, 11, 0, 0, kBad},     {u"DSV1:", 0x502, 0, 11, 0, kBad},
      {u"DSV1:", 0xD02, 0, 0, 0, kBad},      {u"DSV1:", 0x1501, 8, 63, 0, kBad},
      {u"DSV1:", 0x1502, 71, 0, 0, kBad},    {u"DSV1:", 0x2401, 8, 0, 0, kBad},
      {u"DSV1:", 0x1401, 0, 4, 1},           {u"DSV1:", 0x7777, 0, 0, 1},
      {u"SMU1:", 0x321000, 0, 0, 0, kBad},   {u"SMU1:", 0x321000, 0, 47, 0, Error::kInsufficientBuffer},
      {u"SMU1:", 0x321004, 0, 3, 0, kBad},   {u"SMU1:", 0x321008, 0, 0, 0, kBad},
      {u"SMU1:", 0x8000001C, 0, 3, 0, kBad}, {u"SMU1:", 0x80000020, 3, 0, 0, kBad},
      {u"SMU1:", 0x80000020, 4, 0, 0},       {u"SMU1:", 0x80000024, 0, 0, 0, kBad},
      {u"SMU1:", 0x80000034, 4, 0, 0, kBad}, {u"SMU1:", 0x80000034, 0, 0, 0, kBad},
      {u"SMU1:", 0x80000000, 0, 0, 0},       {u"DVF1:", 0x321000, 0, 47, 0, Error::kInsufficientBuffer},
      {u"DVF1:", 0x321008, 0, 3, 0, kBad},   {u"DVF1:", 0x321008, 0, 4, 1},
      {u"DVF1:", 0x80000004, 0, 0, 0},
  };
  Boot();
  unit_.Run([&] {
    for (const Case& each : kCases) {
      os::Buffer output(each.output, 0x55);
      const os::ControlResult result = os::ControlDevice(each.device, each.code, os::Buffer(each.input, 0x55), output);
      EXPECT_EQ(result.value, each.result) << std::hex << each.code;
      EXPECT_EQ(result.error, each.error) << std::hex << each.code;
      EXPECT_THAT(output, testing::Each(0x55));
    }
  });
}

TEST_F(Power, ALowVoltageRequestSuspendsWithItsCause) {
  Boot();
  for (const auto& each : {std::tuple(0x21u, "VDETC3", "0x40"), std::tuple(0x32u, "VDETC5", "0x41")}) {
    test::Process driver =
        unit_.Start([&] { EXPECT_TRUE(os::ControlDevice(u"SMU1:", 0x80000034, os::BytesOf(std::get<0>(each)))); });
    EXPECT_THAT(unit_.TakeHistory("controller"),
                ElementsAre(fmt::format("suspended with cause {} at run level 1", std::get<2>(each))));
    EXPECT_THAT(unit_.Log(), HasSubstr(std::get<1>(each)));
    Wake();
    driver.Join();
  }
}

TEST_F(Power, WithoutThePowerDriverALockFailsAndLeavesNoCount) {
  ASSERT_TRUE(os::DeleteKey(kSmuKey));
  Boot();
  unit_.Run([] {
    EXPECT_EQ(SysDisablePowerOff(), 0);
    EXPECT_EQ(SysGetPowerOff(), 0);
    EXPECT_EQ(SysSetCPUMode(1), 0);
    os::Library::Load(u"SMU")->Find<void()>("DumpDriverVersion")();
  });
  EXPECT_THAT(unit_.Log(), HasSubstr("smu.dll\r\nVersion : 1.6.0\r\nBuild   : "));
}

TEST_F(Power, WithoutTheControlDriverEachRequestHasItsFixedResult) {
  ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn\\DsvSys")));
  Boot();
  unit_.Run([] {
    int32_t word = 9;
    char16_t id[32] = u"old";
    EXPECT_EQ(DSVSoftReset(), -1);
    EXPECT_EQ(DSVCheckCharger(0), -1);
    EXPECT_EQ(DSVPlayBuzzer(5, 1, 1), 1);
    EXPECT_EQ(DSVSetBackupLife(6), 6);
    EXPECT_EQ(DSVCardDetectGet(3), 0);
    EXPECT_EQ(DSVGetOffMaskTime(&word, &word, &word), 0);
    EXPECT_EQ(DSVGetBootableButtons(&word), 0);
    EXPECT_EQ(word, 9);
    EXPECT_EQ(DSVGetCPUMode(&word), 1);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(DSVGetDeviceIDCode(id), 0);
    EXPECT_EQ(id[0], 0);
  });
}

}  // namespace
}  // namespace system_test
