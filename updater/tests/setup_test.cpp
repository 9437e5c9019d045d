#include "platform/files/file_system.h"
#include "platform/loader/file_version.h"
#include "platform/net/host_side.h"
#include "platform/posix/unit.h"
#include "updater/tests/site.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::u16string_view kInstaller = u"\\Windows\\wceload.exe";
const std::u16string kInstallFolder = u"\\Program Files\\Field Package Manager";
const std::u16string kOldFolder = u"\\FlashDisk\\SWUUPDATE";

std::string Package() { return posix::ReadHostText(posix::BuildFolder() + "/packages/SwuUpdate.cab"); }

class UpdaterPackage : public testing::Test, protected Site {
 protected:
  UpdaterPackage() { unit.BootWithClockStopped(); }

  // The same program with another version resource.
  static void InstallOlderUpdater() {
    std::string program = TextOf(kUpdater);
    const std::string_view version = "2, 0, 0, 0";
    program.replace(program.find(version), version.size(), "1, 9, 9, 9");
    PutText(kUpdater, program);
  }

  static std::u16string InstalledVersion() { return os::ReadFileVersion(kUpdater)->text; }

  void Install() {
    PutText(u"\\Temp\\SwuUpdate.cab", Package());
    const uint32_t installer = unit.Start(kInstaller, u"\\Temp\\SwuUpdate.cab");
    Await([&] { return unit.ExitCode(installer, false) == 0U; });
  }
};

TEST_F(UpdaterPackage, OfTheInstalledVersionEndsNoProcessAndMovesNoFile) {
  StartUpdater(u"");
  Install();
  EXPECT_EQ(screen.Foreground().program, "SwuUpdate.exe");
  EXPECT_THAT(NamesIn(kInstallFolder), ElementsAre("SwuCommon.dll", "SwuUpdate.exe", "SwuWatchdog.exe"));
}

TEST_F(UpdaterPackage, ReplacesTheUpdaterThatRunsItAndLetsTheRunComplete) {
  InstallOlderUpdater();
  Configure({});
  Offer({{"SwuUpdate.cab", Package(), "<type>CAB</type><execution>yes</execution>"}, {}});
  StartUpdater();
  EXPECT_EQ(AwaitExit(), 0U);
  EXPECT_EQ(AwaitMessage(), "Field Package Manager: 更新が完了しました");
  EXPECT_EQ(InstalledVersion(), u"2, 0, 0, 0");
  Await([] { return os::FileExists(u"\\Temp\\0001-002SwuUpdate.log"); });
  EXPECT_THAT(TextOf(kManagement + u"\\SwuConfig.log"), Not(HasSubstr("error version")));
  EXPECT_EQ(TextOf(u"\\FlashDisk\\App\\hello.txt"), Module().contents);
  EXPECT_THAT(unit.Log(), HasSubstr("[wceload] /noaskdest \"\\FlashDisk\\App\\SwuUpdate.cab\" /\r\n[wceload] exit 0"));
}

TEST_F(UpdaterPackage, FinishesWithAResetWhenItHasStoppedAnUpdaterWithNothingToDo) {
  InstallOlderUpdater();
  Configure({});
  Offer({});
  StartUpdater(u"");
  Install();
  EXPECT_EQ(AwaitMessage(), "Field Package Manager: 更新が完了しました\r\n\r\n再起動を行います");
  screen.Click(ui::kOk);
  unit.AwaitBoot(2);
}

TEST_F(UpdaterPackage, TakesOverTheEarlierLayoutAndKeepsWhatCannotBeMoved) {
  std::string config = ConfigFile().Text();
  PutOnServer("SwuConfig.xml", config);
  PutText(kOldFolder + u"\\SwuConfig.xml", config.erase(config.find("002"), 3));
  PutText(kOldFolder + u"\\StTemp\\busy.lnk", "in use");
  PutText(u"\\Windows\\SwuNexor.exe", "legacy");
  InstallOlderUpdater();
  {
    const auto in_use =
        os::File::Open(kOldFolder + u"\\StTemp\\busy.lnk", os::Access::kRead, os::Creation::kOpenExisting);
    Install();
  }
  EXPECT_EQ(TextOf(kOldFolder + u"\\StTemp\\busy.lnk"), "in use");
  EXPECT_THAT(TextOf(kLocalConfig), testing::ContainsRegex("<HtNo>[^<]+<"));
  EXPECT_FALSE(os::FileExists(u"\\Windows\\SwuNexor.exe"));
  EXPECT_TRUE(os::FileExists(u"\\Windows\\プログラム\\フィールドパッケージマネージャ.lnk"));
  EXPECT_NE(screen.Foreground().program, "SwuUpdate.exe");

  InstallOlderUpdater();
  Install();
  EXPECT_EQ(TextOf(kManagement + u"\\Startup\\busy.lnk"), "in use");
  EXPECT_FALSE(os::FolderExists(kOldFolder));

  EXPECT_EQ(unit.Run(kInstaller, u"/uninstall \"VANTO Field Package Manager 2.0\""), 0U);
  EXPECT_FALSE(os::FileExists(u"\\Windows\\プログラム\\フィールドパッケージマネージャ.lnk"));
}

}  // namespace
