// The service pack: the built cabinet through the installer, and the setup's steps with small tables.
#include "cabsetup.h"
#include "platform/loader/library.h"
#include "platform/testing/faults.h"
#include "tools/mr4800setup/package_files.h"
#include "tools/mr4800setup/package_values.h"
#include "tools/mr4800setup/setup.h"
#include "tools/tests/tools_test.h"

namespace tools_test {
namespace {

using namespace std::string_view_literals;
using namespace tools;
using os::LocalMachine;
using testing::UnorderedElementsAre;

// The installer's own record of this pack; the removal below names it by the same last part.
constexpr auto kRecord = LocalMachine(u"SOFTWARE\\Apps\\VANTO ServicePack 1.04");
constexpr auto kSounds = LocalMachine(u"Snd\\Event");
constexpr os::Path kPackage = u"\\FlashDisk\\pack.cab";
constexpr os::Path kBackups = u"\\Temp\\ServicePackOld";
constexpr os::Path kStartUp = u"\\Windows\\スタートアップ";
constexpr os::Path kLoader = u"\\FlashDisk\\CE\\ARM\\Setup.exe";
constexpr os::Path kFormerLoader = u"\\FlashDisk\\CE\\ARM\\Setup.exe.prs";

// A value that is absent reads as an empty string, so a wrong state shows up as a failed
// comparison.
std::u16string Sounds() { return os::WideFromBytes(os::ReadValue(kSounds, u".DefaultSounds").value_or({}).data); }
bool VersionRecorded() { return os::ReadValue(kServicePack, u"Version").ok(); }
// An entry that was never made fails to read and so does not equal 1, which counts as not
// installed.
bool IsInstalled(std::u16string_view name) {
  return os::ReadDword(LocalMachine(os::JoinPath(u"SOFTWARE\\Apps", name)), u"Instl") == 1U;
}

class ServicePack : public ToolsTest {
 protected:
  // Leaves the message box open. A caller has to click OK, or let the terminal reset, before what
  // showed it can go on.
  std::string AwaitMessage() const {
    screen_.WaitForWindow("Setup");
    EXPECT_TRUE(screen_.Foreground().topmost);
    return screen_.MessageText();
  }

  // Calls an entry of the setup library, expects its result, and gives the message that it showed.
  template <typename Entry, typename... Arguments>
  std::string MessageOf(const char* entry, int32_t result, Arguments... arguments) const {
    // The entry runs in a process of its own, because it does not return until its message is
    // answered, and the answer comes from the test. The function captures by reference, which
    // holds because Join comes before those variables end.
    test::Process caller = unit_.Start([&] {
      const auto library = os::Library::Load(u"MR4800Setup.dll");
      // The leading 0 is the parent window, which comes first in the setup entries the installer
      // calls.
      EXPECT_EQ(library->Find<Entry>(entry)(0, arguments...), result);
    });
    std::string message = AwaitMessage();
    screen_.Click(ui::kOk);
    caller.Join();
    return message;
  }

  // A result of 1 from Install_Init tells the installer to cancel. The arguments say that this is
  // the first call and that no earlier installation is there.
  std::string Refusal() const { return MessageOf<decltype(Install_Init)>("Install_Init", 1, 1, 0, u""); }
};

TEST_F(ServicePack, InstallsOnTheLatestImageAndResetsAfterFiveSeconds) {
  constexpr os::Path kEarlierFile = u"\\FlashDisk\\CE\\ARM\\ServicePack103.CAB";
  unit_.Put(SERVICE_PACK, kPackage);
  unit_.Put(test::TestFile("OlderLoader.exe"), kLoader);
  // Read-only, so the later check that the file is gone also proves that its attribute did not
  // save it from deletion.
  Write(kEarlierFile, "", os::attribute::kReadOnly);
  ASSERT_TRUE(os::WriteDword(LocalMachine(u"SOFTWARE\\Apps\\VANTO ServicePack 1.03"), u"Instl", 1));
  ASSERT_TRUE(os::WriteString(kServicePack, u"Version", u"1.03"));
  // With 0 here, the 4 expected after the installation can only have been written by it.
  ASSERT_TRUE(os::WriteDword(kPlatform, u"Type", 0));
  // With the clock stopped, the countdown moves only when the test advances it.
  unit_.BootWithClockStopped();
  unit_.Start(u"wceload", kPackage);
  EXPECT_EQ(AwaitMessage(), "インストールが成功しました。\n5秒後に自動的にデバイスがリセットされます。");

  EXPECT_TRUE(IsInstalled(u"VANTO System Library QE3") && IsInstalled(u"VANTO Bluetooth Stack QE3"));
  EXPECT_FALSE(IsInstalled(u"VANTO System Library QE2") || IsInstalled(u"VANTO ServicePack 1.03"));
  EXPECT_TRUE(os::FileExists(u"\\Windows\\SystemLibrary.CAB.QE2") && os::FileExists(kFormerLoader));
  EXPECT_FALSE(os::FileExists(kEarlierFile));
  EXPECT_EQ(os::GetFileInfo(u"\\Windows\\DsvSys.dll")->attributes & os::attribute::kInRom, 0U);
  // The extraction folders go at once, but the replaced files stay in the backup folder until the
  // next boot, after which only FixRollback.exe is left there.
  EXPECT_FALSE(os::FolderExists(u"\\Temp\\ServicePack") || os::FolderExists(u"\\Temp\\Install"));
  EXPECT_TRUE(os::FileExists(os::JoinPath(kBackups, u"DsvSys.dll")));
  EXPECT_THAT(ValuesOf(kEeprom), UnorderedElementsAre("Prefix=EEP", "Dll=NvDriver.dll", "Order=0x0", "Index=0x1"));
  EXPECT_EQ(os::WideFromBytes(os::ReadValue(kServicePack, u"Version")->data), u"1.04");
  EXPECT_EQ(os::ReadDword(kRecord, u"InstlDirCnt"), 0U);
  EXPECT_EQ(os::ReadDword(kPlatform, u"Type"), 4U);
  EXPECT_EQ(Switches(), "Reset=1 fAskDest=1");
  // The suffix sv keeps the zero characters inside the text; a plain literal would be compared
  // only up to the first one.
  EXPECT_EQ(Sounds(),
            u"Asterisk\0\0critical\0default\0\0exclam\0infbeg\0infend\0infintr\0\0\0\0question\0Infbeg\0Infend\0Infintr"
            u"\0\0\0\0\0\0\0\0"sv);

  // One millisecond short of the five seconds the terminal is still in boot 1. SettledBoot then
  // advances by whole seconds: the first step passes the limit and gives boot 2, and the next one
  // finds boot 2 again, so no second reset follows.
  unit_.Advance(4999ms);
  EXPECT_EQ(unit_.AwaitBoot(1), 1U);
  EXPECT_EQ(SettledBoot(), 2U);
  EXPECT_EQ(NamesIn(kBackups), "FixRollback.exe");
  EXPECT_FALSE(os::FileExists(kPackage));
  // Version 1.04 is recorded by now, so a second attempt is turned away.
  EXPECT_EQ(Refusal(), "このバージョンのファイルはすでにインストールされています。");
}

TEST_F(ServicePack, InstallsUnattendedFromTheStagingFolderAndIsRemovedFromAnOldImage) {
  constexpr os::Path kStaged = u"\\Temp\\Install\\pack.cab";
  GiveImage(1);
  unit_.Put(SERVICE_PACK, kStaged);
  // The installer deletes a cabinet after installing it unless the file is read-only; the last
  // check of this test relies on the file still being there.
  ASSERT_TRUE(os::SetAttributes(kStaged, os::attribute::kReadOnly));
  // With Reset at 0 the installation ends without a message to answer or a reset, so Run can wait
  // for its exit code. The value must still be 0 afterwards.
  ASSERT_TRUE(os::WriteDword(kServicePack, u"Reset", 0));
  unit_.BootWithClockStopped();
  EXPECT_EQ(unit_.Run(u"wceload", kStaged), 0U);
  EXPECT_EQ(Switches(), "Reset=0 fAskDest=1");
  // Generation 1 gets the QE2 library and no kEeprom key, where the latest image gets QE3 and the
  // key.
  EXPECT_TRUE(VersionRecorded() && IsInstalled(u"VANTO System Library QE2"));
  EXPECT_FALSE(os::KeyExists(kEeprom));
  unit_.Reset();
  EXPECT_EQ(SettledBoot(), 2U);
  EXPECT_EQ(NamesIn(kBackups), "FixRollback.exe");

  // Started without waiting, since the removal stays open until its message is clicked; its exit
  // code is collected afterwards.
  const uint32_t removal = unit_.Start(u"wceload", u"/uninstall \"VANTO ServicePack 1.04\"");
  EXPECT_EQ(AwaitMessage(), "アンインストールが成功しました。\nデバイスをリセットして下さい。");
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(removal, true), 0U);
  // The removal reaches into the next boot: FixRollback.exe waits in the startup folder, which the
  // terminal runs as it boots. After the reset that folder is empty, the version is gone and
  // DsvSys.dll is the one in ROM again.
  EXPECT_EQ(NamesIn(kStartUp), "FixRollback.exe");
  unit_.Reset();
  EXPECT_EQ(SettledBoot(), 3U);
  EXPECT_FALSE(VersionRecorded());
  EXPECT_TRUE(Sounds().ends_with(u"Infintr\0startup\0\0\0\0\0\0\0"sv));
  EXPECT_EQ(NamesIn(kBackups), "FixRollback.exe");
  EXPECT_EQ(NamesIn(kStartUp), "");
  EXPECT_NE(os::GetFileInfo(u"\\Windows\\DsvSys.dll")->attributes & os::attribute::kInRom, 0U);
  EXPECT_TRUE(os::FileExists(kStaged));
}

TEST_F(ServicePack, RefusesWithoutTouchingAFile) {
  GiveImage(2);
  unit_.BootWithClockStopped();
  // No installation has run on this unit, and the result 1 cancels the removal.
  EXPECT_EQ(MessageOf<decltype(Uninstall_Init)>("Uninstall_Init", 1, u""), "削除できません。");

  // Each case differs from the right terminal in one value: another build number, a build number
  // stored as a string instead of a DWORD, and another name.
  const std::pair<std::u16string_view, os::RegistryValue> kOtherTerminals[] = {
      {u"Build", os::RegistryValue::Dword(5069)},
      {u"Build", os::RegistryValue::String(u"5068")},
      {u"Name", os::RegistryValue::String(u"VANTO QM047 CE5.01")}};
  for (const auto& [name, value] : kOtherTerminals) {
    // The original value goes back after each case, so that no refusal can be due to the case
    // before it.
    const os::RegistryValue ours = *os::ReadValue(kPlatform, name);
    ASSERT_TRUE(os::WriteValue(kPlatform, name, value));
    EXPECT_EQ(Refusal(), "このデバイスにはインストールできません。");
    ASSERT_TRUE(os::WriteValue(kPlatform, name, ours));
  }
  unit_.Sim("board platform-type Merlin");
  EXPECT_EQ(Refusal(), "このデバイスにはインストールできません。");
  unit_.Sim("board platform-type Harrier");
  // 0x0409 is US English, and the refusal then comes in English.
  ASSERT_TRUE(os::WriteDword(LocalMachine(u"nls"), u"DefaultLCID", 0x0409));
  EXPECT_EQ(Refusal(), "Platform type error");
  // The backup folder would exist if a refused attempt had begun to move files aside.
  EXPECT_FALSE(os::FolderExists(kBackups));
}

TEST_F(ServicePack, SaysSoWhenFilesAreMissingFromThePackage) {
  unit_.BootWithClockStopped();
  const uint16_t kNone = 0;
  // The five zeros are the installer's own counts of failures. It reports none, so the error comes
  // from the setup's own look at the files, none of which were extracted here.
  EXPECT_EQ(MessageOf<decltype(Install_Exit)>("Install_Exit", 0, u"", kNone, kNone, kNone, kNone, kNone),
            "インストールでエラーが発生しました。\nリセット後、もう一度行って下さい。");
  EXPECT_FALSE(VersionRecorded() || os::KeyExists(kSounds));
}

// The rows cover a plain name, a name whose suffix is dropped on placing (two.dat.QE3 becomes
// \Data\two.dat), and the loader, which is not replaced when the one present is newer.
constexpr FileRow kRows[] = {
    {u"one.dll", u"\\Windows"},
    {u"two.dat.QE3", u"\\Data"},
    {u"Setup.exe", u"\\FlashDisk\\CE\\ARM"},
};
// The removal value is what the removal test looks for to tell whether the last write went
// through.
constexpr Inventory kSmallPack{.files = kRows, .removal_value = {kSounds, u"Removed", os::ValueType::kDword, 1}};

class SetupSteps : public ToolsTest {
 protected:
  // Does the installer's part of unpacking the cabinet. The text "new" tells these files from the
  // "old" ones that they replace.
  static void Extract(std::span<const FileRow> rows) {
    for (const FileRow& row : rows) Write(os::JoinPath(u"\\Temp\\ServicePack", row.name), "new");
  }

  // It asks the terminal for its platform type, and so runs on a booted unit.
  void BeginInstallation(std::optional<Notice> expected) const {
    unit_.Run([&] { EXPECT_EQ(setup_.BeginInstallation(), expected); });
  }

  ServicePackSetup setup_{kSmallPack};
};

TEST_F(SetupSteps, TakesOnlyAWellFormedVersionForInstalled) {
  // The pack is 1.04, so the same or a later version refuses it and 1.03 does not. 9.9 and 9.x9
  // would be later, but they lack the form of 1.04 and so do not stand in the way.
  const std::pair<std::u16string_view, bool> kCases[] = {{u"1.03", false}, {u"1.04", true}, {u"2.00", true},
                                                         {u"9.9", false},  {u"", false},    {u"9.x9", false}};
  unit_.BootWithClockStopped();
  for (const auto& [version, refused] : kCases) {
    SCOPED_TRACE(os::ToUtf8(version));
    ASSERT_TRUE(os::WriteString(kServicePack, u"Version", version));
    BeginInstallation(refused ? std::optional(Notice::kVersionPresent) : std::nullopt);
  }
}

TEST_F(SetupSteps, NoFailureLeavesAFileMissingOrPassesForSuccess) {
  static constexpr os::Path kReplaced[] = {u"\\Windows\\one.dll", u"\\Data\\two.dat", kLoader};
  unit_.BootWithClockStopped();
  // The first function restores the same start for each round, the second is the step in which
  // changes fail, and the third judges the result it returned.
  test::ForEachFailingChange(
      [&] {
        // A round that succeeded has recorded the version, and BeginInstallation would refuse the
        // next round because of it.
        os::DeleteKey(kServicePack).Ignore();
        for (const os::Path file : kReplaced) Write(file, "old");
        BeginInstallation(std::nullopt);
        Extract(kRows);
      },
      [&] { return setup_.FinishInstallation(); },
      [](bool installed) {
        EXPECT_EQ(VersionRecorded(), installed);
        // After a success each file must be new. After a failure either text will do, even a
        // mixture across the files, but a missing file matches neither.
        for (const os::Path file : kReplaced)
          EXPECT_THAT(TextOf(file), testing::AnyOf("new", installed ? "new" : "old"));
      });
}

TEST_F(SetupSteps, KeepsANewerLoader) {
  unit_.Put(test::TestFile("NewerLoader.exe"), kLoader);
  const auto before = os::ReadFile(kLoader);
  unit_.BootWithClockStopped();
  BeginInstallation(std::nullopt);
  Extract(kRows);
  // Leaving the newer loader in place counts as success, not as a file that could not be placed.
  EXPECT_TRUE(setup_.FinishInstallation());
  EXPECT_TRUE(os::ReadFile(kLoader) == *before);
  EXPECT_FALSE(os::FileExists(kFormerLoader) || os::FolderExists(u"\\Temp\\ServicePack") || os::FolderExists(kBackups));
}

TEST_F(SetupSteps, FailsWhenASubPackageHangsOrItsInstallerCannotStart) {
  Write(u"\\Temp\\Install\\slow.cab", "");
  unit_.Sim("installer hang slow.cab");
  ASSERT_TRUE(os::WriteDword(kPlatform, u"Type", 0));
  unit_.BootWithClockStopped();
  // In the first round the installer hangs on slow.cab and is given up after 300 seconds. The end
  // of that round overwrites wceload.exe, so in the second it cannot start and the failure comes
  // with no wait.
  for (const os::Duration patience : {300s, 0s}) {
    // The files are extracted again for each round, so that the sub-package is the only cause of
    // failure.
    Extract(kRows);
    unit_.RunSkippingWaits([&] {
      const os::Instant start = os::Now();
      EXPECT_FALSE(setup_.FinishInstallation());
      EXPECT_EQ(os::Now() - start, patience);
    });
    // A failure leaves Type at 0 and no version recorded, so it cannot be taken for a finished
    // installation.
    EXPECT_EQ(Switches(), "Reset=1 fAskDest=1");
    EXPECT_EQ(os::ReadDword(kPlatform, u"Type"), 0U);
    EXPECT_FALSE(VersionRecorded());
    Write(u"\\Windows\\wceload.exe", "no program");
  }
}

TEST_F(SetupSteps, ARemovalEndsAsItsLastWriteDidAndSilentlyAfterARefusal) {
  test::ForEachFailingChange([] { os::DeleteKey(kSounds).Ignore(); },
                             [&] { return setup_.FinishRemoval() != Notice::kUninstallFailed; },
                             [](bool done) { EXPECT_EQ(os::ReadValue(kSounds, u"Removed").ok(), done); });
  // The refusal is kept in setup_, so the FinishRemoval that follows it has no notice to give.
  EXPECT_EQ(setup_.BeginRemoval(), Notice::kRemovalRefused);
  EXPECT_EQ(setup_.FinishRemoval(), std::nullopt);
}

TEST_F(SetupSteps, HeedsEachRowsFlagGenerationsAndMode) {
  // For generation 2 only "ours" is placed. The others fail on one condition each: the flag is
  // off, the generation is 3, there is no file to replace, or there is one already.
  constexpr FileRow kFiles[] = {
      {u"inactive", u"\\Data", false},
      {u"other", u"\\Data", true, Generations::Only(3)},
      {u"ours", u"\\Data", true, Generations::Only(2)},
      {u"absent", u"\\Data", true, {}, CopyMode::kOnlyOverExisting},
      {u"present", u"\\Data", true, {}, CopyMode::kOnlyWhereMissing},
  };
  Write(u"\\Data\\present", "old");
  Extract(kFiles);
  EXPECT_TRUE(PlaceFiles(kFiles, 2));
  // The second name list adds nothing: the files of the skipped rows are gone from the extraction
  // folder too.
  EXPECT_EQ(NamesIn(u"\\Data") + NamesIn(u"\\Temp\\ServicePack"), "ours present");
  EXPECT_EQ(TextOf(u"\\Data\\present"), "old");

  using enum os::ValueType;
  // The order matters. "early" is skipped because the key does not exist yet; the first "bytes"
  // creates it with the three bytes 01 AB 02; the second finds the value present and leaves it,
  // though its type differs; "late" then finds the key and is written.
  constexpr ValueRow kValues[] = {
      {kSounds, u"early", kDword, 1, {}, {}, WriteMode::kOnlyInExistingKey},
      {kSounds, u"bytes", kBinary, 0, u"01aB02", {}, WriteMode::kOnlyMissingValue},
      {kSounds, u"bytes", kDword, 2, {}, {}, WriteMode::kOnlyMissingValue},
      {kSounds, u"late", kDword, 3, {}, {}, WriteMode::kOnlyInExistingKey},
      {kSounds, u"never", kDword, 4, {}, {}, WriteMode::kNever},
  };
  EXPECT_TRUE(WriteRows(kValues, 2));
  EXPECT_THAT(ValuesOf(kSounds), UnorderedElementsAre("bytes=3 bytes", "late=0x3"));
}

}  // namespace
}  // namespace tools_test
