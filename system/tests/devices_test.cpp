// From a program's call to what the LED, sound, keyboard, card and EEPROM drivers receive.
#include <numeric>

#include "devicecore.h"
#include "directdsv.h"
#include "hwbridge.h"
#include "outside/eeprom/eeprom.h"
#include "platform/devices/hardware.h"
#include "platform/files/file_system.h"
#include "platform/kernel/event.h"
#include "platform/storage/storage_manager.h"
#include "system/smu/kernel_region.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

constexpr auto kKeyboardKey = os::LocalMachine(u"HARDWARE\\DEVICEMAP\\KEYBD");

class Devices : public testing::Test {
 protected:
  Devices() { unit_.BootQuietly(); }

  // What `device` receives while `code` runs.
  Lines Received(const std::string& device, const std::function<void()>& code) {
    unit_.TakeHistory(device);
    unit_.Run(code);
    return unit_.TakeHistory(device);
  }

  Terminal unit_;
};

TEST_F(Devices, TheUserLedBlinksUntilItsTimeIsUp) {
  unit_.Advance(5s);
  const Lines received = Received("leds", [] {
    EXPECT_EQ(SysSetLED(1, 3, 2, 2), 1);
    EXPECT_EQ(SysGetLED(), 1);
    EXPECT_EQ(HwBridge_SetUserLED(16, 0, 0, 0), 1);
    EXPECT_EQ(SysGetLED(), 0x11);
    EXPECT_EQ(SysSetLED(4, 1, 1, 1), -3);
  });
  EXPECT_THAT(received, ElementsAre("{2, 6, 0, 7500, 1250, 1250}", "{2, 1, 4, 30000, 5000, 5000}"));

  unit_.Advance(749ms);
  unit_.Run([] { EXPECT_EQ(SysGetLED(), 0x11); });
  unit_.Advance(1ms);
  unit_.Run([] { EXPECT_EQ(SysGetLED(), 0x10); });
}

TEST_F(Devices, LedRequestsAreConvertedOrRefused) {
  const Lines received = Received("leds", [] {
    EXPECT_EQ(HwBridge_SetUserLED(128, 0, 0, 0), 1);
    EXPECT_EQ(HwBridge_SetUserLED(5, 28799, 255, 1), 1);
    EXPECT_EQ(HwBridge_SetUserLED(6, 7'000'000, 1, 1), 1);
    EXPECT_EQ(HwBridge_GetUserLED(), 0x86);
    EXPECT_EQ(HwBridge_SetUserLED(129, 9, 9, 9), 1);
    EXPECT_EQ(HwBridge_SetUserLED(0, 9, 9, 9), 1);

    EXPECT_EQ(HwBridge_SetUserLED(3, 0, 256, 1), 0);
    EXPECT_EQ(HwBridge_SetUserLED(7, 1, 1, 1), 0);
    Set(os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\ScanError"), u"Color", 6);
    EXPECT_EQ(HwBridge_SetUserLED(128, 1, 1, 1), 0);
    EXPECT_TRUE(os::DeleteValue(os::LocalMachine(u"Drivers\\BuiltIn\\Nled\\Bluetooth"), u"OffTime"));
    EXPECT_EQ(HwBridge_SetUserLED(32, 1, 1, 1), 0);
  });
  EXPECT_THAT(received, ElementsAre("{2, 4, 1, 18000000, 10000, 0}", "{2, 6, 5, 17999375, 159375, 625}",
                                    "{2, 6, 4, 18000000, 625, 625}", "{0, 4, 1, 0, 0, 0}", "{0, 6, 0, 0, 0, 0}"));
}

TEST_F(Devices, ADisabledLedStaysDarkButCanBePutOut) {
  const Lines received = Received("leds", [] {
    EXPECT_EQ(SysSetLEDState(2, 1), 1);
    EXPECT_EQ(SysGetLEDState(2), 1);
    EXPECT_EQ(SysGetLEDState(3), 0);
    EXPECT_EQ(SysSetLEDState(5, 1), 0);
    EXPECT_EQ(DSVSetIndicator(64, 8, 4, 4), 1);
    EXPECT_EQ(DSVSetIndicator(128, 8, 4, 4), 1);

    EXPECT_EQ(SysSetLEDState(4, 1), 1);
    EXPECT_EQ(SysSetLED(1, 1, 1, 1), 1);
    EXPECT_EQ(DSVSetIndicator(129, 0, 0, 0), 1);
  });
  EXPECT_THAT(received, ElementsAre("{2, 4, 1, 5000, 2500, 2500}", "{0, 4, 1, 0, 0, 0}"));
}

TEST_F(Devices, TheBuzzerSoundsAtItsStoredVolumeUnlessMuted) {
  const Lines received = Received("buzzer", [] {
    EXPECT_EQ(SysSetBuzzerVolume(4, 2), 1);
    SysSetBuzzerVolume(4, 4);
    EXPECT_EQ(SysGetBuzzerVolume(4), 2);
    EXPECT_EQ(SysPlayBuzzer(4, 2000, 100), 1);
    EXPECT_EQ(HwBridge_PlayBuzzer(5, 1, 31874), 1);
    EXPECT_EQ(HwBridge_PlayBuzzer(5, 1, 31875), 0);
    EXPECT_EQ(HwBridge_PlayBuzzer(6, 1, 1), 0);
    SysPlayBuzzer(3, 1, 1);
    SysStopBuzzer();

    EXPECT_TRUE(os::DeleteValue(os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\Tap"), u"Time"));
    EXPECT_EQ(HwBridge_PlayBuzzer(0, 1, 1), 0);
    SysSetBuzzerMute(5, 1);
    EXPECT_EQ(HwBridge_PlayBuzzer(5, 2000, 100), 1);
    EXPECT_EQ(SysGetBuzzerMute(4), 0);
    EXPECT_EQ(SysGetBuzzerMute(5), 1);
  });
  EXPECT_THAT(received,
              ElementsAre("{5, 2000, 100, 0, 1, 2}", "{5, 1, 31874, 0, 1, 2}", "{4, 3300, 80, 0, 1, 2}", "stop"));
}

TEST_F(Devices, TheVibratorKeepsToItsLimits) {
  const Lines received = Received("vibrator", [] {
    EXPECT_EQ(SysPlayVibrator(4, 300, 200, 5), 1);
    EXPECT_EQ(SysPlayVibrator(4, 16000, 1000, 20), 1);
    EXPECT_EQ(SysPlayVibrator(4, 300, 200, 21), 0);
    EXPECT_EQ(SysPlayVibrator(4, 16001, 200, 5), 0);
    EXPECT_EQ(SysPlayVibrator(4, 300, 1001, 5), 0);
    EXPECT_EQ(SysPlayVibrator(0, 1, 1, 1), 0);
    EXPECT_EQ(SysPlayVibrator(2, 1, 1, 99), 1);
    EXPECT_EQ(SysSetVibratorMute(2, 7), 1);
    EXPECT_EQ(SysGetVibratorMute(2), 1);
    EXPECT_EQ(SysPlayVibrator(2, 1, 1, 1), 1);
    SysStopVibrator();
  });
  EXPECT_THAT(received, ElementsAre("{4, 300, 200, 5}", "{4, 16000, 1000, 20}", "{1, 200, 100, 2}", "stop"));
}

TEST_F(Devices, UserKeysAreKeptInTheRegistry) {
  unit_.Run([] {
    using Definition = std::array<uint8_t, 64>;
    Definition mine;
    Definition read{};
    std::iota(mine.begin(), mine.end(), 1);
    EXPECT_EQ(SysSetNormalUserDefineKey(5, mine.data()), 1);
    constexpr auto kNumeric = os::LocalMachine(u"HARDWARE\\DEVICEMAP\\KEYBD\\Numeric");
    EXPECT_EQ(os::ReadValue(kNumeric, u"KeyNo16"), os::RegistryValue::Binary(mine));

    EXPECT_EQ(SysSetNormalUserDefineKey(29, mine.data()), 1);
    EXPECT_EQ(SysGetNormalUserDefineKey(31, read.data()), 1);
    EXPECT_EQ(read, mine);
    EXPECT_EQ(SysDeleteUserDefineKey(31), 1);
    EXPECT_EQ(SysGetNormalUserDefineKey(29, read.data()), 0);
    EXPECT_EQ(read, mine);

    EXPECT_TRUE(os::WriteValue(kNumeric, u"KeyNo06", os::RegistryValue::Binary(std::span(mine).first(3))));
    EXPECT_EQ(SysGetNormalUserDefineKey(7, read.data()), 1);
    EXPECT_EQ(read, (Definition{1, 2, 3}));
    EXPECT_EQ(SysGetDefaultKey(7, read.data()), 1);
    EXPECT_EQ(read, (Definition{1, 0, 0, 0, '1'}));
    EXPECT_EQ(SysGetDefaultKey(16, read.data()), 0);

    EXPECT_EQ(HwBridge_SetUserDefineKey(1, 32, mine.data()), 0);
    EXPECT_EQ(HwBridge_SetUserDefineKey(9, 5, mine.data()), 0);
    EXPECT_EQ(HwBridge_SetUserDefineKey(8, 5, mine.data()), 1);
    EXPECT_EQ(os::ReadDword(os::LocalMachine(u"HARDWARE\\DEVICEMAP\\KEYBD\\FnAction"), u"KeyNo05"), 0x04030201u);
    uint32_t action = 0;
    EXPECT_EQ(HwBridge_GetUserDefineKey(8, 5, &action), 1);
    EXPECT_EQ(action, 0x04030201u);
  });
}

TEST_F(Devices, TheKeyboardDriverDecidesTheInputMode) {
  const Lines received = Received("keyboard", [] {
    EXPECT_EQ(SysSetInputMode(10), 1);
    EXPECT_EQ(SysSetInputMode(11), 0);
    EXPECT_EQ(SysGetInputMode(), 10);
    EXPECT_EQ(SysSetAllKeyLock(1), 1);
    EXPECT_EQ(SysGetAllKeyLock(), 1);
    EXPECT_EQ(SysSetEnableKeyMode(0x41), 1);
    EXPECT_EQ(SysGetEnableKeyMode(), 0x41);
    EXPECT_EQ(SysSetInputMode(4), 0);
    EXPECT_EQ(SysGetInputMode(), 10);
  });
  EXPECT_THAT(received,
              ElementsAre("key mode 7, lock 0", "key mode 7, lock 1", "enabled modes 0x41", "key mode 3, lock 1"));

  unit_.Run([] {
    SysSetEnableKeyMode(0x7F);
    for (const int mode : {1, 2, 3, 4, 5, 0}) {
      EXPECT_EQ(SysSetInputMode(mode), 1);
      EXPECT_EQ(SysGetInputMode(), mode);
    }
    EXPECT_EQ(SysSetFnKeyLock(1), 1);
    EXPECT_EQ(SysGetFnKeyLock(), 1);
  });
  EXPECT_EQ(unit_.Sim("keyboard status"), "mode 1, lock 1, Fn 0, triggers 1");
}

TEST_F(Devices, TheAnswerToADeadProgramIsNotTakenForTheNextOne) {
  unit_.Run([&] {
    const os::Event answered = *os::Event::Open(u"KeyRelaySetKeyModeReturnEvent");
    SysSetEnableKeyMode(0x01);
    for (int round = 0; round < 10; ++round) {
      answered.Set();
      EXPECT_EQ(SysSetInputMode(4), 0);
      unit_.Settle();
      EXPECT_FALSE(answered.Wait(0ms));
    }
  });
}

TEST_F(Devices, KeyboardSettingsReachTheRegistryAndTheDriver) {
  const Lines received = Received("keyboard", [] {
    EXPECT_EQ(SysGetFnKeyOperation(), 0);
    EXPECT_EQ(SysSetFnKeyOperation(5), 1);
    EXPECT_EQ(SysGetFnKeyOperation(), 5);
    EXPECT_EQ(SysSetUserDefineKeyState(1), 1);
    EXPECT_EQ(SysSetResetUserDefineKeyState(1), 1);
    EXPECT_EQ(SysGetUserDefineKeyState(), 1);
    EXPECT_EQ(SysGetResetUserDefineKeyState(), 1);

    uint32_t time = 0;
    EXPECT_EQ(HwBridge_GetAutoFixPageState(&time), 0);
    EXPECT_EQ(time, 700);
    EXPECT_EQ(HwBridge_SetAutoFixPageState(1, 900), 1);
    EXPECT_EQ(HwBridge_GetAutoFixPageState(nullptr), 1);
  });
  EXPECT_THAT(received,
              testing::IsSupersetOf({"disabled Fn operations 0x5", "user keys 1", "auto fix 1 after 900 ms"}));
  for (int key = 0; key < 10; ++key) {
    EXPECT_EQ(os::ReadDword(kKeyboardKey, os::ToWide(fmt::format("DisableFn{}", key))), key == 0 || key == 2) << key;
  }
}

TEST_F(Devices, TheSlotsPowerOutlivesAReset) {
  unit_.Sim("slot card in");
  constexpr uint32_t kNoCardDetected = 0xAA500088;
  EXPECT_EQ(unit_.Word(kNoCardDetected), 0);
  unit_.Run([] {
    EXPECT_EQ(SysGetWLAN(), 1);
    EXPECT_EQ(SysDisableWLAN(), 1);
  });
  EXPECT_EQ(unit_.Word(kNoCardDetected), 1);
  EXPECT_EQ(os::ReadDword(os::LocalMachine(u"Drivers\\BuiltIn\\PCMCIA"), u"CardEnable"), 0u);

  unit_.Reset();
  unit_.Run([] {
    EXPECT_EQ(SysGetWLAN(), 0);
    EXPECT_EQ(SysEnableWLAN(), 1);
  });
  EXPECT_THAT(unit_.TakeHistory("slot"), ElementsAre("power off", "power on"));
}

TEST_F(Devices, AKernelRegionIsMappedFromItsPageAndOnePageMoreWhenItStartsInside) {
  constexpr uint32_t kLastWordOfFirstPage = 0xBAB98FFC, kFirstWordOfNextPage = 0xBAB99000;
  unit_.SetWord(kLastWordOfFirstPage, 0x11111111);
  unit_.SetWord(kFirstWordOfNextPage, 0x22222222);
  unit_.Run([] {
    const smu::KernelRegion across = smu::MapKernelRegion(8, u"", kLastWordOfFirstPage);
    ASSERT_TRUE(across.mapped());
    EXPECT_EQ(across.reserved(), 8U + 4096U);
    EXPECT_EQ(across.Read(os::Register32{0}), 0x11111111U);
    EXPECT_EQ(across.Read(os::Register32{4}), 0x22222222U);
    across.Write(os::Register32{4}, 0x33333333);

    EXPECT_FALSE(smu::MapKernelRegion(4, u"", 0x10000000).mapped());
  });
  EXPECT_EQ(unit_.Word(kFirstWordOfNextPage), 0x33333333U);

  for (const auto& [card, no_card_bit] : {std::pair{"in", 0U}, {"out", 1U}}) {
    unit_.Sim(std::string("slot card ") + card);
    unit_.Run([no_card_bit] {
      const smu::KernelRegion slot = smu::MapKernelRegion(1024, u"", 0xAA500000);
      ASSERT_TRUE(slot.mapped());
      EXPECT_EQ(slot.reserved(), 1024U);
      EXPECT_EQ(slot.Read(os::Register32{0x88}) & 1, no_card_bit);
    });
  }
}

TEST_F(Devices, RenewingAPartitionTakesTheCardAwayFor100Milliseconds) {
  unit_.Sim("storage insert sd");
  ASSERT_TRUE(os::WriteFile(u"\\SDｶｰﾄﾞ\\note.txt", os::TextBytes("kept")));
  unit_.Run([] {
    EXPECT_EQ(SysRenewPartition(1), 0);
    EXPECT_EQ(SysRenewPartition(3), 0);
  });

  test::Process renewal = unit_.Start([] { EXPECT_EQ(SysRenewPartition(2), 1); });
  unit_.Advance(99ms);
  EXPECT_FALSE(os::FolderExists(u"\\SDｶｰﾄﾞ"));
  unit_.Advance(1ms);
  renewal.Join();
  EXPECT_TRUE(os::FileExists(u"\\SDｶｰﾄﾞ\\note.txt"));

  // The card also comes back when its program does not live to see it.
  {
    const test::Process doomed = unit_.Start([] { SysRenewPartition(2); });
    unit_.Advance(50ms);
    EXPECT_FALSE(os::FolderExists(u"\\SDｶｰﾄﾞ"));
  }
  unit_.Advance(50ms);
  EXPECT_TRUE(test::Eventually([] { return os::FileExists(u"\\SDｶｰﾄﾞ\\note.txt"); }));
}

TEST_F(Devices, TheMemoryDivisionRefusesImpossibleSizes) {
  unit_.Run([] {
    const os::MemoryDivision before = *os::GetMemoryDivision();
    const uint32_t pages = before.store_pages + before.ram_pages;
    EXPECT_EQ(os::SetMemoryDivision(0).error(), os::Error::kInvalidParameter);
    EXPECT_EQ(os::SetMemoryDivision(pages).error(), os::Error::kInvalidParameter);
    EXPECT_TRUE(os::SetMemoryDivision(2048));
    EXPECT_EQ(os::GetMemoryDivision()->ram_pages, pages - 2048);
  });
}

TEST_F(Devices, IdCodesComeFromTheEepromAndAreEmptyWhenItFails) {
  unit_.Sim("eeprom write 22 " + os::ToHex(os::TextBytes("0123456789ABCDE\xE9more")));
  unit_.Sim("eeprom write 8 CDAB");
  unit_.Run([] {
    std::u16string id(32, u'x');
    int32_t user = -1;
    EXPECT_EQ(SysGetDeviceIDCode(id.data()), 1);
    EXPECT_EQ(os::FieldText(id), u"0123456789ABCDEé");
    EXPECT_EQ(SysGetUserIDCode(&user), 1);
    EXPECT_EQ(user, 0xABCD);

    uint32_t fittings = 0;
    EXPECT_EQ(E2pRead(32, 0, &fittings, 4), 0);
    EXPECT_EQ(fittings, 0x10000030);
    EXPECT_NE(E2pRead(255, 0, &fittings, 4), 0);
  });

  unit_.Sim("eeprom fail on");
  unit_.Run([] {
    std::u16string id(32, u'x');
    int32_t user = -1;
    EXPECT_EQ(SysGetDeviceIDCode(id.data()), 0);
    EXPECT_EQ(id[0], 0);
    EXPECT_EQ(SysGetUserIDCode(&user), 0);
    EXPECT_EQ(user, 0);
    EXPECT_NE(E2pRead(32, 0, &user, 4), 0);
  });
}

TEST_F(Devices, BootVersionsAreThereUnlessBlankOrErased) {
  unit_.Run([] {
    const std::tuple<int, int, std::string> kCases[]{
        {2, 1, "OSL 2.10"},        {4, 0, std::string(8, '\xFF')}, {7, 0, std::string(8, 0)},
        {0, 0, std::string(8, 0)}, {8, 0, std::string(8, 0)},
    };
    for (const auto& [type, result, text] : kCases) {
      std::string version(8, 'x');
      EXPECT_EQ(DSVGetBootVersion(type, version.data()), result) << type;
      EXPECT_EQ(version, text) << type;
    }
  });
}

}  // namespace
}  // namespace system_test
