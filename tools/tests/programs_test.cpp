// The USB tools, VolumeReset and the small programs.
#include "platform/files/faults.h"
#include "platform/loader/library.h"
#include "platform/shell/applet.h"
#include "tools/tests/tools_test.h"

namespace tools_test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kUsb = os::LocalMachine(u"Drivers\\BuiltIn\\USB");
constexpr int kTabs = 0x3020;

class Programs : public ToolsTest {
 protected:
  Programs() { unit_.BootWithClockStopped(); }

  void OpenApplet(std::string_view title = "USB Connection") const {
    unit_.Start(u"control", u"UsbRole.cpl");
    screen_.WaitForWindow(title);
  }

  void Choose(int target) const {
    screen_.Click({kTabs, "Settings"});
    screen_.Click(target);
    screen_.Click(ui::kOk);
  }
};

TEST_F(Programs, TheAppletFollowsThePortsRoleEachSecond) {
  OpenApplet();
  EXPECT_EQ(screen_.Text(1006), "Can be connected to PC.");
  unit_.Sim("usb role host");
  unit_.Advance(999ms);
  EXPECT_TRUE(screen_.Get(1007).visible);
  unit_.Advance(1ms);
  EXPECT_EQ(screen_.Text(1006), "Can be connected to LAN or Modem.");
  EXPECT_TRUE(screen_.Get(1008).visible && !screen_.Get(1007).visible);
  EXPECT_THAT(screen_.Clipped(), IsEmpty());

  EXPECT_EQ(unit_.Run(u"control", u"UsbRole.cpl"), 0U);
  screen_.Close();
  screen_.WaitForNoWindow("USB Connection");

  unit_.Sim("usb sense off");
  OpenApplet();
  EXPECT_THAT(screen_.Entries(kTabs), ElementsAre("Settings"));
}

TEST_F(Programs, TheAppletTakesItsTextsFromTheSystemLanguagesLibrary) {
  unit_.Put(test::TestFile("UsbRole.0411.dll"), u"\\Windows\\UsbRole.0411.dll");
  OpenApplet("USB接続");
  EXPECT_EQ(screen_.Text(1006), "PCに接続できます。");
}

TEST_F(Programs, TheAppletAsksOnlyWhenItHasStoredAnotherTarget) {
  OpenApplet();
  Choose(1100);
  screen_.WaitForNoWindow("USB Connection");
  EXPECT_THAT(ValuesOf(kUsb), IsEmpty());

  OpenApplet();
  Choose(1111);
  EXPECT_THAT(screen_.MessageText(), testing::MatchesRegex("Connect target is changed.\r?\nDoes it reset now\\?"));
  screen_.Click(ui::kNo);
  EXPECT_EQ(SettledBoot(), 1U);
  EXPECT_EQ(os::ReadDword(kUsb, u"PID"), 0x2003U);

  OpenApplet();
  Choose(1100);
  screen_.Click(ui::kYes);
  EXPECT_EQ(unit_.AwaitBoot(2), 2U);
  EXPECT_THAT(unit_.Log(), HasSubstr("kernel: reboot"));
  EXPECT_EQ(os::ReadDword(kUsb, u"PID"), 0x3303U);
}

TEST_F(Programs, TheAppletNeverShowsATargetThatWasNotStored) {
  const test::Process control_panel = unit_.Start([] {
    const auto applet = os::Library::Load(u"UsbRole.cpl");
    for (int round = 0; round < 2; ++round)
      applet->Find<decltype(CPlApplet)>("CPlApplet")(0, shell::kDoubleClick, 0, 0);
  });
  screen_.WaitForWindow("USB Connection");
  posix::PlanFault(posix::Fault::kFail, 1);
  Choose(1111);
  EXPECT_EQ(screen_.MessageText(), "Operation failed. The Connect target is not changed.");
  screen_.Click(ui::kOk);
  screen_.WaitForText(1006, "Can be connected to PC.");
  screen_.Click({kTabs, "Settings"});
  EXPECT_TRUE(screen_.Get(1100).checked);
}

TEST_F(Programs, TheUsbSwitchesResetUnlessTheKeyIsMissing) {
  const std::pair<os::Path, std::vector<std::string>> kRuns[] = {
      {u"UsbRoleSet", {"PID=0x2003"}}, {u"UsbRoleClear", {}}, {u"UsbRoleClear", {}}};
  uint32_t boot = 1;
  for (const auto& [program, values] : kRuns) {
    unit_.Start(program, u"");
    EXPECT_EQ(SettledBoot(), ++boot);
    EXPECT_EQ(ValuesOf(kUsb), values);
  }
  ASSERT_TRUE(os::DeleteKey(kUsb));
  EXPECT_EQ(unit_.Run(u"UsbRoleSet", u""), 0U);
  EXPECT_FALSE(os::KeyExists(kUsb));
}

TEST_F(Programs, VolumeResetOffersTheCardsThatAreThere) {
  unit_.Sim("storage insert sd");
  const uint32_t tool = unit_.Start(u"VolumeReset", u"");
  unit_.Settle();
  EXPECT_EQ(unit_.Run(u"VolumeReset", u""), 0U);

  screen_.Click("VolumeReset");
  EXPECT_FALSE(screen_.Get(32775).enabled);
  screen_.Click("SD Card");
  EXPECT_TRUE(
      unit_.AdvanceUntil([&] { return unit_.Sim("storage history").starts_with("dismounted sd\nmounted sd"); }));

  unit_.Sim("storage remove sd");
  unit_.Sim("storage insert cf");
  screen_.Click("VolumeReset");
  EXPECT_FALSE(screen_.Get(32776).enabled);
  screen_.Click("CF Card");
  EXPECT_TRUE(unit_.AdvanceUntil([&] { return CountIn(unit_.Sim("storage history"), "mounted cf") == 2; }));

  screen_.Click("VolumeReset");
  screen_.Click("Exit");
  EXPECT_EQ(unit_.ExitCode(tool, true), 0U);
  EXPECT_FALSE(screen_.Find("VolumeReset"));
}

TEST_F(Programs, RamDivideAsksForTheKilobytesThatStartItsFile) {
  const std::string factory = unit_.Sim("storage division");
  EXPECT_EQ(unit_.Run(u"RamDivide", u""), 0U);
  EXPECT_EQ(unit_.Sim("storage division"), factory);

  // The last four ask for nothing or too much, which the platform refuses.
  const std::pair<std::string, std::string> kCases[] = {{"8195 KB\r\n", "store 2048,"}, {"4096", "store 1024,"},
                                                        {" 8192", "store 1024,"},       {"", "store 1024,"},
                                                        {"4202496", "store 1024,"},     {"4294975488", "store 1024,"}};
  for (const auto& [text, division] : kCases) {
    Write(u"\\FlashDisk\\RamDivide.txt", text);
    EXPECT_EQ(unit_.Run(u"RamDivide", u""), 0U);
    EXPECT_THAT(unit_.Sim("storage division"), HasSubstr(division)) << text;
  }
}

TEST_F(Programs, WebCacheWipeEmptiesAFolderOfAllThatCanBeDeleted) {
  constexpr os::Path kCache = u"\\Windows\\Profiles\\guest\\Temporary Internet Files\\Content.IE5";
  Write(os::JoinPath(kCache, u"a\\b\\page.htm"), "");
  Write(u"\\My Data\\gone\\deep\\file", "");
  Write(u"\\My Data\\kept\\locked", "", os::attribute::kReadOnly);
  Write(u"\\My Data\\kept\\plain.txt", "");

  EXPECT_EQ(unit_.Run(u"WebCacheWipe", u"\\My Data"), 0U);
  EXPECT_EQ(NamesIn(u"\\My Data") + "/" + NamesIn(u"\\My Data\\kept"), "kept/locked");
  EXPECT_EQ(NamesIn(kCache), "a");
  EXPECT_EQ(unit_.Run(u"WebCacheWipe", u""), 0U);
  EXPECT_TRUE(os::FolderExists(kCache));
  EXPECT_EQ(NamesIn(kCache), "");
}

TEST_F(Programs, NoOpToolEndsAtOnceWhateverItIsGiven) {
  for (const std::u16string_view line : {u"", u"/s \\Windows\\*.*", u"\"unclosed"}) {
    const std::string log = unit_.Log();
    EXPECT_EQ(unit_.Run(u"\\Windows\\NoOpTool.exe", line), 0U);
    EXPECT_EQ(unit_.Log().substr(log.size()).find("NoOpTool"), std::string::npos);
  }
  EXPECT_FALSE(screen_.Find("NoOpTool"));
}

}  // namespace
}  // namespace tools_test
