/*
 * Runs the installer program in a simulated unit and judges it by its exit code, its registry
 * record, the files it leaves and the log "\calls" of the sample's setup library. Each test gets a
 * fixture of its own, which puts the sample package in place before the unit boots.
 */
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"

namespace {

constexpr os::Path kInstaller = u"\\Windows\\wceload.exe";
constexpr os::Path kPackage = u"\\Temp\\my sample.cab";
constexpr std::u16string_view kInstall = u"/noaskdest \"\\Temp\\my sample.cab\" /";
constexpr std::u16string_view kUninstall = u"/uninstall \"Sample 1.0\"";
constexpr auto kRecord = os::LocalMachine(u"SOFTWARE\\Apps\\Sample 1.0");

class CabinetInstaller : public testing::Test {
 protected:
  CabinetInstaller() {
    unit_.Put(test::TestFile("sample.cab"), kPackage);
    unit_.Boot();
  }

  static std::string Calls() { return std::string(os::AsText(os::ReadFile(u"\\calls").value_or({}))); }

  test::Unit unit_;
};

TEST_F(CabinetInstaller, InstallsRecordsAndRemovesAPackageBetweenItsSetupEntries) {
  EXPECT_EQ(unit_.Run(kInstaller, kInstall), 0U);
  EXPECT_EQ(os::ReadDword(kRecord, u"Instl"), 1U);
  EXPECT_EQ(os::ReadString(kRecord, u"CabFile"), std::u16string(kPackage));
  // A successful install deletes its package; the next test shows that the read-only attribute
  // keeps it.
  EXPECT_FALSE(os::FileExists(kPackage));

  EXPECT_EQ(unit_.Run(kInstaller, kUninstall), 0U);
  // The placed values fix the order: the file arrives between the two Install entries and goes
  // between the two Uninstall entries.
  EXPECT_EQ(Calls(),
            "Install_Init 0 \\Program Files\\Sample placed=false\nInstall_Exit 0 placed=true\n"
            "Uninstall_Init placed=true\nUninstall_Exit placed=false\n");
  EXPECT_EQ(os::ReadDword(kRecord, u"Instl"), 0U);
  EXPECT_FALSE(os::FolderExists(u"\\Program Files\\Sample"));
  EXPECT_EQ(unit_.Run(kInstaller, kUninstall), 2U);
}

TEST_F(CabinetInstaller, KeepsAReadOnlyPackageAndObeysACancel) {
  ASSERT_TRUE(os::SetAttributes(kPackage, os::attribute::kReadOnly));
  ASSERT_TRUE(os::WriteFile(u"\\cancel", {}));
  EXPECT_EQ(unit_.Run(kInstaller, kInstall), 1U);
  EXPECT_FALSE(os::KeyExists(kRecord));
  EXPECT_FALSE(os::FolderExists(u"\\Program Files\\Sample"));

  ASSERT_TRUE(os::MoveFile(u"\\cancel", u"\\later"));
  EXPECT_EQ(unit_.Run(kInstaller, kInstall), 0U);
  EXPECT_TRUE(os::FileExists(kPackage));

  ASSERT_TRUE(os::MoveFile(u"\\later", u"\\cancel"));
  EXPECT_EQ(unit_.Run(kInstaller, kUninstall), 1U);
  EXPECT_EQ(os::ReadDword(kRecord, u"Instl"), 1U);
  // Uninstall_Exit is missing from the end of the log, so the cancel stopped the removal before
  // that entry.
  EXPECT_THAT(Calls(), testing::EndsWith("Uninstall_Init placed=true\n"));
}

TEST_F(CabinetInstaller, RefusesAnUnsoundPackageBeforeItsSetupLibraryRuns) {
  const std::string sound(os::AsText(*os::ReadFile(kPackage)));
  std::string damaged = sound;
  // One flipped bit leaves the size as it was, so a check of the length alone would not notice it.
  damaged[damaged.size() - 20] ^= 1;
  std::string climbing = sound;
  // Both texts take six bytes in UTF-8, so the name starts to climb while the offsets and lengths
  // in the cabinet still hold.
  climbing.replace(climbing.find("資料"), std::string_view("資料").size(), "..\\abc");

  for (const std::string& bytes : {std::string(), sound.substr(0, sound.size() - 1), damaged, climbing}) {
    ASSERT_TRUE(os::WriteFile(kPackage, os::TextBytes(bytes)));
    EXPECT_EQ(unit_.Run(kInstaller, kInstall), 2U);
  }
  EXPECT_EQ(Calls(), "");
}

TEST_F(CabinetInstaller, CanBeMadeToFailOrHang) {
  unit_.Sim("installer fail *sample.cab");
  EXPECT_EQ(unit_.Run(kInstaller, kInstall), 3U);
  unit_.Sim("installer hang *.cab");
  const uint32_t process = unit_.Start(kInstaller, kInstall);
  unit_.Advance(10min);
  // The hang outlasts ten minutes of the unit's time, and the process has no exit code yet.
  EXPECT_EQ(unit_.ExitCode(process, false), os::kStillRunning);
  unit_.Sim("installer mend");
  EXPECT_EQ(unit_.Run(kInstaller, kInstall), 0U);
}

}  // namespace
