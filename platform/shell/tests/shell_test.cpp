// The shell, and the screen's commands of `handheld`.
#include "platform/shell/shell.h"

#include <fstream>

#include "platform/files/file_system.h"
#include "platform/screen/tests/screen_test.h"

namespace test {
namespace {

constexpr os::Path kGreeter = u"\\Program Files\\挨拶 Greeter.exe";

class Shell : public ScreenTest {
 protected:
  Shell() { unit_.Put(TestFile("greeter.exe"), kGreeter); }

  static std::u16string ToGreeter(std::u16string_view arguments) {
    return u'"' + std::u16string(kGreeter) + u"\" " + std::u16string(arguments);
  }
};

TEST_F(Shell, RunsTheStartUpFolderAfterAResetAndPassesOverWhatIsBroken) {
  ASSERT_EQ(shell::SpecialFolder(shell::Folder::kStartUp), u"\\Windows\\スタートアップ");
  ASSERT_TRUE(os::WriteFile(u"\\Windows\\スタートアップ\\a.lnk", os::TextBytes("rubbish")));
  ASSERT_TRUE(shell::CreateShortcut(u"\\Windows\\スタートアップ\\b.lnk", ToGreeter(u"/a \"x y\"")));
  unit_.Reset();
  screen_.WaitForWindow("Greeter");
  EXPECT_EQ(screen_.MessageText(), "/a \"x y\"");
  EXPECT_THAT(unit_.Log(), HasSubstr("shell: cannot start \\Windows\\スタートアップ\\a.lnk"));
}

TEST_F(Shell, ShortcutsHaveTheirStoredForm) {
  ASSERT_TRUE(shell::CreateShortcut(u"\\s.lnk", u"\"\\表\\a.exe\" /s"));
  EXPECT_EQ(os::AsText(*os::ReadFile(u"\\s.lnk")), "13#\"\\\x95\x5C\\a.exe\" /s");

  const auto read = [](std::string_view contents) {
    os::WriteFile(u"\\s.lnk", os::TextBytes(contents)).Ignore();
    const auto shortcut = shell::ReadShortcut(u"\\s.lnk");
    return shortcut ? os::ToUtf8(shortcut->path + u"|" + shortcut->arguments) : "invalid";
  };
  EXPECT_EQ(read("5#\\Windows\\a.exe -l  -v\r\n"), "\\Windows\\a.exe|-l  -v");
  EXPECT_EQ(read("9#\"\\a b.exe"), "\\a b.exe|");
  for (const char* broken : {"", "#a.exe", "x#a.exe", "0#", "2#\"\""}) EXPECT_EQ(read(broken), "invalid") << broken;
}

TEST_F(Shell, TheStartMenuStartsShortcutsProgramsAndApplets) {
  unit_.Put(TestFile("greeter.exe"), u"\\Windows\\Hello.exe");
  unit_.Put(TestFile("Sample.cpl"), u"\\Windows\\Sample.cpl");
  ASSERT_TRUE(shell::CreateShortcut(u"\\Windows\\プログラム\\あいさつ.lnk", ToGreeter(u"from the menu")));
  ASSERT_TRUE(shell::CreateShortcut(u"\\Windows\\プログラム\\Gone.lnk", u"\\gone.exe"));

  using Case = std::array<const char*, 3>;
  for (const auto [item, title, text] :
       {Case{"あいさつ", "Greeter", "from the menu"}, Case{"Hello", "Greeter", ""},
        Case{"見本の設定", "Applet", "text"}, Case{"Gone", "Gone", "起動できませんでした。"}}) {
    screen_.Click("ｽﾀｰﾄ");
    screen_.Click(item);
    screen_.WaitForWindow(title);
    EXPECT_EQ(screen_.MessageText(), text);
    screen_.Click(ui::kOk);
  }
}

TEST_F(Shell, TheAppletHostHandsASecondDoubleClickToTheFirstInstance) {
  unit_.Put(TestFile("Sample.cpl"), u"\\Windows\\Sample.cpl");
  const uint32_t first = unit_.Start(shell::kAppletHost, u"Sample.cpl");
  screen_.WaitForWindow("Applet");
  EXPECT_EQ(unit_.Run(shell::kAppletHost, u"\\Windows\\sample.cpl"), 0u);
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(first, true), 0u);
  EXPECT_THAT(Heard(), ElementsAre("applet 1", "applet 2", "applet 8", "applet 5 with its data",
                                   "applet 5 with its data", "applet 6", "applet 7"));
  EXPECT_EQ(unit_.Run(shell::kAppletHost, u"Missing.cpl"), os::Number(os::Error::kModuleNotFound));
}

TEST_F(Shell, ATrayIconPostsItsMessageAndGoesWithItsWindow) {
  Process& program = LaunchWindow({.style = ui::kHidden}, [](ui::Window& window) {
    for (const auto& [id, tip] : {std::pair{1u, u"old"}, {2u, u"removed"}, {1u, u"SnapReader"}}) {
      EXPECT_TRUE(shell::SetTrayIcon({window, id, ui::StockIcon::kProgram, tip, 1127}));
    }
    EXPECT_TRUE(shell::RemoveTrayIcon(window, 2));
  });
  EXPECT_FALSE(screen_.Find("old") || screen_.Find("removed"));
  screen_.Click("SnapReader");
  EXPECT_THAT(Heard(), ElementsAre("message 1127 1 513", "message 1127 1 514"));
  program.Kill();
  unit_.Settle();
  EXPECT_FALSE(screen_.Find("SnapReader"));
}

TEST_F(Shell, HidingTheTaskBarGivesWindowsTheWholeScreen) {
  LaunchWindow({.title = u"Full"});
  EXPECT_EQ(screen_.Foreground().bounds.bottom, 294);
  const ui::Handle task_bar = ui::FindWindow(shell::kTaskBarClass);
  task_bar.Hide();
  EXPECT_EQ(screen_.Foreground().bounds.bottom, 320);
  task_bar.Show();
  EXPECT_EQ(ui::WorkArea().bottom, 294);
  EXPECT_EQ(screen_.Foreground().text, "Full");
}

TEST_F(Shell, TheHandheldCommandWorksTheScreen) {
  static constexpr ui::Control kControls[] = {{ui::kEdit, 1001, {}, {0, 0, 100, 20}},
                                              {ui::kButton, 1002, u"実行", {0, 30, 60, 50}}};
  LaunchWindow({.title = u"入力", .controls = kControls});
  const std::string png = unit_.ScratchFolder() + "/screen.png";
  using Words = std::vector<std::string>;
  for (const Words& words : {Words{"click", "1001"},
                             {"type", "倉庫-1"},
                             {"key", "Backspace"},
                             {"tap", "5", "35"},
                             {"click", "実行"},
                             {"turn", "landscape"},
                             {"screenshot", png}}) {
    const CommandResult result = Handheld(unit_, words);
    EXPECT_EQ(result.status, 0) << result.errors;
  }
  EXPECT_THAT(Handheld(unit_, {"windows"}).output, HasSubstr("\n  edit 1001 \"倉庫-\" at 0,0 100x20\n"));
  EXPECT_EQ(std::ranges::count(Heard(), "command 1002"), 2);

  std::string header(24, '\0');
  std::ifstream(png).read(header.data(), std::ssize(header));
  EXPECT_EQ(os::ToHex(os::TextBytes(header)), "89504E470D0A1A0A0000000D4948445200000140000000F0");

  for (const auto& [words, complaint] : {std::pair{Words{"click", "9"}, "there is no control 9"},
                                         {{"key", "Nope"}, "there is no key \"Nope\""},
                                         {{"tap", "10", "240"}, "10,240 is not on the screen of 320 x 240"}}) {
    const CommandResult result = Handheld(unit_, words);
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.errors, fmt::format("handheld: {}\n", complaint));
  }
}

}  // namespace
}  // namespace test
