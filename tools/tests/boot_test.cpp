// The correction drivers and PkgRunner, across real resets.
#include "platform/devices/hardware.h"
#include "platform/loader/library.h"
#include "platform/testing/faults.h"
#include "tools/common/packages.h"
#include "tools/common/system_image.h"
#include "tools/regfixup/old_image.h"
#include "tools/regfixup2/correction.h"
#include "tools/tests/tools_test.h"

namespace tools_test {
namespace {

using os::LocalMachine;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

constexpr auto kFirstDriver = LocalMachine(u"Drivers\\BuiltIn\\TrueFFS");
constexpr auto kSecondDriver = LocalMachine(u"Drivers\\BuiltIn\\TrueFFS1");
constexpr auto kAutoLoadBoot = LocalMachine(u"System\\StorageManager\\AutoLoad\\TrueFFS");
constexpr auto kAutoLoadDisk = LocalMachine(u"System\\StorageManager\\AutoLoad\\TFFSFD");
constexpr auto kRegFixup2 = LocalMachine(u"Drivers\\BuiltIn\\RegFixup2");
constexpr os::Path kLink = u"\\windows\\スタートアップ\\pkgrunner.lnk";

bool HasRecord(std::u16string_view name) { return os::KeyExists(LocalMachine(os::JoinPath(u"SOFTWARE\\Apps", name))); }

class BootCorrection : public ToolsTest {
 protected:
  void PutPackages(os::Path folder, std::u16string_view edition, uint32_t attributes) const {
    for (const std::string letter : {"a", "b"}) {
      const std::u16string file = os::JoinPath(folder, os::ToWide(letter + ".cab").append(edition));
      unit_.Put(test::TestFile("witnessed_" + letter + ".cab"), file);
      ASSERT_TRUE(os::SetAttributes(file, attributes));
    }
  }
};

TEST_F(BootCorrection, TellsTheGenerationByTheImagesDateInUtc) {
  EXPECT_EQ(tools::ImageGeneration(), 4U);
  const std::pair<std::string, uint32_t> kCases[] = {
      {"2005-12-31 23:59", 1}, {"2006-01-01 00:00", 2}, {"2007-12-31 23:59", 2}, {"2008-01-01 00:00", 3},
      {"2009-12-31 23:59", 3}, {"2010-01-01 00:00", 4}, {"1999-01-01 00:00", 4}, {"2000-01-01 00:00", 1}};
  for (const auto& [date, generation] : kCases) {
    unit_.Sim("flash date " + date);
    EXPECT_EQ(tools::ImageGeneration(), generation) << date;
  }
}

TEST_F(BootCorrection, ANewImageGetsItsPackagesInThreeBoots) {
  GiveImage(2);
  ASSERT_TRUE(os::WriteDword(kPlatform, u"Type", 0));
  PutPackages(u"\\Windows", u".qe2", os::attribute::kReadOnly);
  Write(u"\\Windows\\c.cab.qe3", "for another generation");
  Write(u"\\Windows\\old._RegFixup_", "");
  for (int index = 0; index < 40; ++index) {
    ASSERT_TRUE(os::WriteDword(LocalMachine(os::ToWide(fmt::format("SOFTWARE\\Apps\\{}", index))), u"Instl", 1));
  }
  unit_.BootWithClockStopped();
  EXPECT_EQ(SettledBoot(), 3U);

  const std::string log = unit_.Log();
  size_t at = 0;
  for (const std::string_view line :
       {"[RegFixup2] CurrentModel=2\r\n", "[RegFixup2] DeviceType=0\r\n", "Delete:[\\Windows\\old._RegFixup_]\r\n",
        "TrueFFS_RegSettings:64M\r\n", "CopyIncompatibleModule\r\n",
        "Copy_cab:[\\Windows\\a.cab.qe2] -> [\\Temp\\Install\\a.cab]\r\n", "[RegFixup2] Reset\r\n", "kernel: reboot",
        "[wceload] \"\\Temp\\install\\a.cab\"\r\n", "witness: Reset=0 fAskDest=0",
        "[wceload] \"\\Temp\\install\\b.cab\"\r\n", "witness: Reset=0 fAskDest=0", "kernel: soft reset"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " is missing from\n" << log;
  }
  EXPECT_EQ(Switches(), "Reset=1 fAskDest=1");
  EXPECT_EQ(os::ReadDword(kPlatform, u"Type"), 2U);
  EXPECT_THAT(ValuesOf(kEeprom), UnorderedElementsAre("Prefix=EEP", "Dll=NvDriver.dll", "Order=0x0", "Index=0x1"));
  EXPECT_FALSE(HasRecord(u"Package a"));
  EXPECT_TRUE(HasRecord(u"Package b") && HasRecord(u"30") && HasRecord(u"39"));
  EXPECT_FALSE(os::FileExists(kLink) || os::FolderExists(u"\\Temp\\Install") ||
               os::FileExists(u"\\Windows\\old._RegFixup_"));
}

TEST_F(BootCorrection, AnEnglishSystemWithoutPackagesStillRunsTheRunnerOnce) {
  GiveImage(3);
  ASSERT_TRUE(os::DeleteValue(kPlatform, u"Type"));
  ASSERT_TRUE(os::WriteDword(LocalMachine(u"nls"), u"DefaultLCID", 0x0409));
  ASSERT_TRUE(os::WriteString(kEeprom, u"Note", u"kept"));
  unit_.BootWithClockStopped();
  EXPECT_EQ(SettledBoot(), 3U);
  EXPECT_EQ(Switches(), "Reset=1 fAskDest=1");
  EXPECT_EQ(NamesIn(u"\\Windows\\StartUp") + NamesIn(u"\\Windows\\スタートアップ"), "");
  EXPECT_THAT(ValuesOf(kEeprom), UnorderedElementsAre("Note=kept"));
}

TEST_F(BootCorrection, TheRunnerKeepsAllRecordsAfterAFailureAndResetsWithoutAnInstaller) {
  PutPackages(u"\\Temp\\Install", u"", os::attribute::kNormal);
  unit_.Sim("installer fail b.cab");
  unit_.BootWithClockStopped();
  unit_.Start(u"PkgRunner", u"");
  EXPECT_EQ(SettledBoot(), 2U);
  EXPECT_TRUE(HasRecord(u"Package a"));
  EXPECT_EQ(NamesIn(u"\\Temp\\Install"), "b.cab");

  Write(u"\\Windows\\wceload.exe", "no program");
  unit_.Start(u"PkgRunner", u"");
  EXPECT_EQ(SettledBoot(), 3U);
  EXPECT_EQ(Switches(), "Reset=1 fAskDest=1");
}

TEST_F(BootCorrection, AnInstallationThatIsCalledOffLeavesTheResetAllowed) {
  test::ForEachFailingChange([] { tools::EndUnattended(true); }, [] { return tools::BeginUnattended(true); },
                             [](bool begun) { EXPECT_TRUE(begun || Switches() == "Reset=1 fAskDest=1"); });
}

TEST_F(BootCorrection, SetsUpTheSmallChipOnce) {
  GiveImage(2);
  ASSERT_TRUE(os::WriteString(LocalMachine(u"Drivers\\BuiltIn\\FlashFX"), u"Dll", u"FlashFX.dll"));
  ASSERT_TRUE(os::WriteDword(LocalMachine(u"Drivers\\BuiltIn\\FlashFX2"), u"Order", 1));
  unit_.BootWithClockStopped();
  unit_.Reset();
  EXPECT_EQ(CountIn(unit_.Log(), "FlashFX_RegDelete:64M"), 1U);
  EXPECT_EQ(CountIn(unit_.Log(), "TrueFFS_RegSettings:64M"), 1U);
  EXPECT_FALSE(os::KeyExists(LocalMachine(u"Drivers\\BuiltIn\\FlashFX2")));
  EXPECT_THAT(ValuesOf(kFirstDriver), UnorderedElementsAre("Profile=DiskOnChip", "Dll=TrueFFS.dll", "Prefix=DSK",
                                                           "Order=0x0", "IClass=160 bytes", "WindowBase=0x96800000",
                                                           "DeviceArrayIndex=0x0", "TakeMutexOnSuspend=0x1"));
  EXPECT_THAT(ValuesOf(kSecondDriver),
              UnorderedElementsAre("Dll=TrueFFS.dll", "Prefix=DSK", "Order=0x5", "Ioctl=0x4", "FSD=FATFS.DLL",
                                   "WindowBase=0x96800000", "DeviceArrayIndex=0x1", "IClass=160 bytes",
                                   "Profile=TrueFFS1", "TakeMutexOnSuspend=0x1"));
  EXPECT_THAT(ValuesOf(kAutoLoadDisk),
              UnorderedElementsAre("DriverPath=Drivers\\BuiltIn\\TrueFFS1", "LoadFlags=0x1", "Order=0x1"));
  EXPECT_EQ(os::ReadDword(LocalMachine(u"System\\StorageManager\\Profiles\\DiskOnChip"), u"MountFlags"), 0x11U);

  GiveImage(1);
  ASSERT_TRUE(os::DeleteKey(kAutoLoadBoot));
  unit_.Reset();
  EXPECT_EQ(SettledBoot(), 3U);
  EXPECT_FALSE(os::KeyExists(kAutoLoadDisk));
  EXPECT_FALSE(os::ReadValue(kFirstDriver, u"TakeMutexOnSuspend") ||
               os::ReadValue(kSecondDriver, u"TakeMutexOnSuspend"));
}

TEST_F(BootCorrection, TheTwoDriversSettleOnALargeChipWithAnOldImage) {
  GiveImage(1);
  unit_.Sim("flash size 128");
  ASSERT_TRUE(os::WriteString(LocalMachine(u"Drivers\\BuiltIn\\FlashFX"), u"Dll", u"FlashFX.dll"));
  ASSERT_TRUE(os::WriteDword(LocalMachine(u"Drivers\\BuiltIn\\FlashFX2"), u"Order", 1));
  unit_.BootWithClockStopped();
  EXPECT_EQ(SettledBoot(), 1U);
  EXPECT_THAT(unit_.Log(), HasSubstr("FlashFX_RegDelete:128M"));
  EXPECT_TRUE(os::KeyExists(LocalMachine(u"Drivers\\BuiltIn\\FlashFX2")));
  EXPECT_THAT(ValuesOf(kFirstDriver),
              UnorderedElementsAre("DLL=TrueFFS.dll", "Prefix=DSK", "Order=0x5", "Ioctl=0x4", "FSD=FATFS.DLL",
                                   "WindowBase=0x96800000", "DeviceArrayIndex=0x1", "IClass=160 bytes",
                                   "Profile=TrueFFS", "TakeMutexOnSuspend=0x1"));
  EXPECT_EQ(os::ReadString(kAutoLoadDisk, u"DriverPath"), u"Drivers\\BuiltIn\\TrueFFS");
  EXPECT_FALSE(os::KeyExists(kAutoLoadBoot) || os::KeyExists(kSecondDriver));
}

TEST_F(BootCorrection, TheLatestImageOnlyHasTheSizePinMadeAnInput) {
  ASSERT_TRUE(os::WriteDword(kPlatform, u"Type", 0));
  Write(u"\\Windows\\old._RegFixup_", "kept");
  unit_.BootWithClockStopped();
  unit_.Run([] {
    const os::Region pins = *os::Region::Map(0xA5300000, 332);
    constexpr os::Register32 kDirection{0x14}, kFunction{0x68};
    pins.Write(kDirection, UINT32_MAX);
    pins.Write(kFunction, UINT32_MAX);
    EXPECT_TRUE(os::Library::Load(u"RegFixup2.dll"));
    EXPECT_EQ(pins.Read(kDirection), 0xFEFFFFFF);
    EXPECT_EQ(pins.Read(kFunction), 0xFFFCFFFF);
  });
  EXPECT_EQ(os::ReadDword(kPlatform, u"Type"), 0U);
  EXPECT_EQ(TextOf(u"\\Windows\\old._RegFixup_"), "kept");
  EXPECT_FALSE(os::KeyExists(kFirstDriver) || os::KeyExists(kEeprom) || os::FileExists(kLink));
}

TEST_F(BootCorrection, TheOlderDriverAloneCorrectsOnlyAnImageFromBefore2006) {
  ASSERT_TRUE(os::DeleteKey(kRegFixup2));
  ASSERT_TRUE(os::WriteDword(kAutoLoadDisk, u"Order", 1));
  ASSERT_TRUE(os::WriteDword(kFirstDriver, u"TakeMutexOnSuspend", 1));
  for (const auto name : {u"TakeMutexOnSuspend", u"Key", u"Flags", u"Order"}) {
    ASSERT_TRUE(os::WriteDword(kSecondDriver, name, 1));
  }
  unit_.Sim("flash date 2006-01-01 00:00");
  unit_.BootWithClockStopped();
  EXPECT_EQ(SettledBoot(), 1U);
  EXPECT_EQ(ValuesOf(kSecondDriver).size(), 4U);

  unit_.Sim("flash date 2005-12-31 23:00");
  unit_.Reset();
  EXPECT_EQ(SettledBoot(), 3U);
  EXPECT_THAT(unit_.Log(), HasSubstr("kernel: reboot"));
  EXPECT_THAT(ValuesOf(kFirstDriver), testing::IsEmpty());
  EXPECT_THAT(ValuesOf(kSecondDriver), UnorderedElementsAre("Order=0x1"));
  EXPECT_FALSE(os::KeyExists(kAutoLoadDisk));
}

TEST_F(BootCorrection, NeitherDriverRebootsUnlessTheNextBootWillNot) {
  unit_.BootWithClockStopped();
  GiveImage(1);
  ASSERT_TRUE(os::WriteDword(kAutoLoadBoot, u"Order", 0));
  unit_.Run([] {
    test::ForEachFailingChange([] { EXPECT_TRUE(os::WriteDword(kPlatform, u"Type", 0)); },
                               [] { return tools::CorrectForImage() == tools::NextStep::kReboot; },
                               [](bool reboots) {
                                 EXPECT_EQ(os::ReadDword(kPlatform, u"Type"), reboots ? 1U : 0U);
                                 EXPECT_TRUE(reboots || !os::FileExists(kLink));
                               });
    test::ForEachFailingChange([] { EXPECT_TRUE(os::WriteDword(kAutoLoadDisk, u"Order", 1)); },
                               [] { return tools::CorrectOldImage() == tools::NextStep::kReboot; },
                               [](bool reboots) { EXPECT_NE(reboots, os::KeyExists(kAutoLoadDisk)); });
  });
}

}  // namespace
}  // namespace tools_test
