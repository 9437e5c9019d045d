#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "platform/net/host_side.h"
#include "platform/registry/registry.h"
#include "updater/common/scaled_dialog.h"
#include "updater/common/text.h"
#include "updater/swuupdate/start_mode.h"
#include "updater/tests/site.h"

namespace updater {
namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr os::Path kHello = u"\\FlashDisk\\App\\hello.txt";
constexpr os::Path kCsvLog = u"\\Temp\\0001-002SwuUpdate.log";
constexpr std::string_view kTitle = "Field Package Manager  Ver.2.0";
constexpr std::string_view kCompleted = "Field Package Manager: 更新が完了しました";
constexpr std::string_view kNothingToDo = "Field Package Manager: 更新対象はありませんでした";
constexpr auto kSetupUtility = os::LocalMachine(u"Drivers\\VANTO\\UTIL\\NXSETUP");
constexpr auto kServicePack = os::LocalMachine(u"SOFTWARE\\VANTO\\Service Pack");

std::string Stopped(std::string_view title, std::string_view reason) {
  return fmt::format("{}: {}\r\n\r\nモジュール更新を中止します\r\n\r\nリセット後、更新を再開しますか?", title, reason);
}

Module Program(std::string_view parameter, std::string_view more = "") {
  return {"tool.exe", posix::ReadHostText(TestFile("SampleModule.exe")),
          fmt::format("<execution>yes</execution><parameter>{}</parameter>{}", parameter, more)};
}

class Updater : public testing::Test, protected Site {
 protected:
  Updater() {
    unit.BootWithClockStopped();
    startup_before_ = NamesIn(kStartUp);
    PutText(kStartUp + u"\\zz.txt", "the customer's");
    startup_before_.push_back("zz.txt");
  }

  // Returns the message with which it ends.
  std::string RunToTheEnd() {
    StartUpdater();
    std::string message = AwaitMessage();
    EXPECT_EQ(AwaitExit(), 0U);
    return message;
  }

  std::string RunAndGiveUp() {
    StartUpdater();
    std::string message = AwaitMessage();
    screen.Click(ui::kNo);
    EXPECT_EQ(AwaitExit(), 1U);
    return message;
  }

  void ExpectAnOrdinaryTerminal() const {
    Await([&] { return !screen.FindWindow(kTitle); });
    EXPECT_THAT(NamesIn(kManagement), ElementsAre("SwuConfig.log", "SwuConfig.xml"));
    EXPECT_EQ(NamesIn(kStartUp), startup_before_);
    EXPECT_EQ(os::ReadDword(kServicePack, u"Reset"), 1U);
  }

  void ExpectHelloInstalledAndReportedOver(std::string_view route) {
    Configure({.download = route, .upload = route});
    Offer({{}});
    EXPECT_EQ(RunToTheEnd(), kCompleted);
    EXPECT_EQ(TextOf(kHello), Module().contents);
    EXPECT_THAT(OnServer("0001-002SwuUpdate.log"), HasSubstr(",Hello,hello.txt,01.0000.00,1\r\n"));
    ExpectAnOrdinaryTerminal();
  }

  std::vector<std::string> startup_before_;
};

TEST(UpdaterFrame, TakesItsModeFromTheFirstLetterOfASwitch) {
  using enum SwuStartMode;
  constexpr std::pair<const char16_t*, SwuStartMode> kLines[] = {
      {u"", kInteractive},  {u"b / /x", kInteractive},    {u"-Batch", kAutomatic},  {u"/A /x", kResume},
      {u"/s", kAfterReset}, {u"\"/Q\"", kResumeAndReset}, {u"/b /u", kInteractive},
  };
  for (const auto& [line, mode] : kLines) EXPECT_EQ(ParseStartMode(line), mode) << os::ToUtf8(line);
}

TEST(UpdaterFrame, DoublesItsDialogsOnALargeScreen) {
  constexpr ui::Control kControls[] = {{ui::kLabel, 1, u"", {1, 2, 3, 4}}};
  EXPECT_EQ(ScaleFor({320, 240}), 1);
  const ScaledForm large({.size = {100, 50}, .controls = kControls}, ScaleFor({480, 640}));
  EXPECT_EQ(large.form().size, (ui::Size{200, 100}));
  EXPECT_EQ(large.form().controls[0].bounds, (ui::Rect{2, 4, 6, 8}));
  EXPECT_EQ(large.form().controls[0].landscape, ui::kAsInPortrait);
}

TEST_F(Updater, InstallsOverHttpOnceAndGoesBackOnlyWhenTold) {
  ServeHttp();
  Configure({.download = kHttpRoute});
  Offer({{}});
  unit.Run([] { ASSERT_TRUE(os::SetLocalTime({.year = 2010, .month = 2, .day = 3, .hour = 4})); });
  EXPECT_EQ(RunToTheEnd(), kCompleted);
  EXPECT_THAT(HttpRequests(3), ElementsAre(StartsWith("GET /base/SwuConfig.xml "), StartsWith("GET /base/apps.xml "),
                                           StartsWith("GET /base/files/hello.txt ")));
  EXPECT_EQ(TextOf(kHello), Module().contents);
  EXPECT_EQ(TextOf(kCsvLog), "0001,002,20100203,      ,Hello,hello.txt,01.0000.00,1\r\n");
  ExpectAnOrdinaryTerminal();

  Offer({{.contents = "older", .more = "<version>0.9.0</version>"}});
  EXPECT_EQ(RunToTheEnd(), kNothingToDo);
  EXPECT_EQ(HttpRequests(5).size(), 5U);
  ExpectAnOrdinaryTerminal();

  Offer({{.contents = "older", .more = "<version>0.9.0</version><comparison>versiondown</comparison>"}});
  EXPECT_EQ(RunToTheEnd(), kCompleted);
  EXPECT_EQ(TextOf(kHello), "older");
}

TEST_F(Updater, InstallsAndReportsOverFtp) {
  ServeFtp();
  ExpectHelloInstalledAndReportedOver(kFtpRoute);
}

TEST_F(Updater, InstallsAndReportsOverAShare) { ExpectHelloInstalledAndReportedOver(kShareRoute); }

TEST_F(Updater, InstallsAndReportsOverTheFileLink) {
  ServeLink();
  ExpectHelloInstalledAndReportedOver(kLinkRoute);
}

TEST_F(Updater, PlacesRunsAndRemovesModulesAsTheCatalogSays) {
  Configure({});
  Offer({Program("0", "<deleted>yes</deleted>"),
         {.name = "kept", .more = R"(<module attr="R">kept</module><destination>\</destination>)"},
         {.name = "nowhere", .more = "<destination>.</destination>"}});
  StartUpdater();
  EXPECT_EQ(AwaitMessage(), kCompleted);
  EXPECT_THAT(NamesIn(kStartUp), ElementsAre("SwuUpdate.lnk"));
  EXPECT_EQ(screen.Text(1003) + screen.Text(1005) + screen.Text(1004) + screen.Text(1006), "Apps(1/1)Hello(3/3)");
  EXPECT_TRUE(screen.Get(1039).visible && !screen.Get(1040).visible && !screen.Get(1035).enabled);
  EXPECT_EQ(AwaitExit(), 0U);
  EXPECT_THAT(NamesIn(u"\\FlashDisk\\App"), IsEmpty());
  EXPECT_TRUE(os::GetFileInfo(u"\\kept")->is_read_only());
  EXPECT_THAT(NamesIn(kStartUp), testing::Contains("new.lnk"));
}

TEST_F(Updater, LeavesTheDestinationAloneAfterAWrongChecksumAndResumesWhenAsked) {
  Configure({});
  Offer({{}});
  PutOnServer("files/hello.txt", "tampered");
  PutText(kHello, "old");
  EXPECT_EQ(RunAndGiveUp(), Stopped("モジュール取得エラー", "チェックサムが異なっています"));
  EXPECT_EQ(TextOf(kHello), "old");
  EXPECT_THAT(TextOf(kManagement + u"\\Download\\apps.xml"), HasSubstr("<state>1<"));
  EXPECT_THAT(TextOf(kManagement + u"\\SwuConfig.log"), HasSubstr("<version>error version<"));
  EXPECT_EQ(NamesIn(kStartUp), startup_before_);

  PutOnServer("files/hello.txt", Module().contents);
  PutOnServer("apps.xml", "a resumed run does not read this");
  StartUpdater();
  EXPECT_THAT(AwaitMessage(), HasSubstr("前回の続きから更新を実行しますか？"));
  screen.Click(ui::kYes);
  EXPECT_EQ(AwaitExit(), 0U);
  EXPECT_EQ(TextOf(kHello), Module().contents);
}

TEST_F(Updater, NamesTheStepAtWhichAModuleFails) {
  const std::pair<Module, std::string> kCases[] = {
      {Program("1"), Stopped("モジュール実行エラー", "モジュールが正常に終了しませんでした")},
      {{.more = "<execution>yes</execution>"}, Stopped("モジュール実行エラー", "実行できる形式ではありません。")},
      {{.more = "<destination>\\a|b</destination>"}, Stopped("モジュール配置エラー", "名前に使えない文字があります。")},
      {{.more = "<module>..\\x</module>"}, Stopped("モジュール取得エラー", "ダウンロードに失敗しました")},
  };
  Configure({});
  for (const auto& [offered, message] : kCases) {
    Offer({offered});
    EXPECT_EQ(RunAndGiveUp(), message);
    ASSERT_TRUE(os::DeleteFile(kManagement + u"\\Download\\SwuConfig.tgt"));
  }
}

TEST_F(Updater, ShowsTheStatusOfAModuleThatTheServerLacks) {
  ServeHttp();
  Configure({.download = kHttpRoute});
  Offer({{.more = "<module>missing.txt</module>"}});
  EXPECT_EQ(RunAndGiveUp(), Stopped("モジュール取得エラー", "エラーが発生しました[404]"));
  EXPECT_EQ(NamesIn(kStartUp), startup_before_);
}

TEST_F(Updater, InstallsADeferredModuleAfterTheReset) {
  Configure({});
  Offer({{.more = "<copytowork>yes</copytowork>"}});
  StartUpdater();
  EXPECT_EQ(AwaitMessage(), "Field Package Manager: 更新が完了しました\r\n\r\n再起動後に後処理を行います");
  EXPECT_THAT(TextOf(kManagement + u"\\Download\\apps.xml"), HasSubstr("<state>3<"));
  EXPECT_FALSE(os::FileExists(kHello));
  screen.Click(ui::kOk);
  unit.AwaitBoot(2);
  EXPECT_THAT(NamesIn(kStartUp), ElementsAre("SwuUpdate.lnk"));
  EXPECT_EQ(TextOf(kStartUp + u"\\SwuUpdate.lnk"), "27#\"\\Windows\\SwuUpdate.exe\" /s");
  EXPECT_EQ(AwaitMessage(), kCompleted);
  ExpectAnOrdinaryTerminal();
  EXPECT_EQ(TextOf(kHello), Module().contents);
  EXPECT_THAT(TextOf(kCsvLog), HasSubstr("hello.txt,01.0000.00,1"));
}

TEST_F(Updater, InstallsAfterTheResetWhateverAnInterruptedPassHasLeft) {
  Configure({});
  Offer({{"a", "to fetch", "<state>1</state>"}, {"b", "fetched", "<state>2</state>"}});
  PutText(kManagement + u"\\Download\\SwuConfig.tgt", ConfigFile().Text());
  PutText(kManagement + u"\\Download\\apps.xml", OnServer("apps.xml"));
  PutText(kManagement + u"\\Download\\files\\b", "fetched");
  StartUpdater(u"/s");
  EXPECT_EQ(AwaitMessage(), kCompleted);
  EXPECT_EQ(TextOf(u"\\FlashDisk\\App\\a"), "to fetch");
  EXPECT_EQ(TextOf(u"\\FlashDisk\\App\\b"), "fetched");
}

TEST_F(Updater, WaitsForOkAndResetsForAModuleThatWantsIt) {
  Configure({.attributes = R"(wlan="no")"});
  Offer({{.more = "<reset>yes</reset>"}});
  StartUpdater();
  EXPECT_EQ(AwaitMessage(), "Field Package Manager: 更新が完了しました\r\n\r\n再起動を行います");
  unit.Advance(10s);
  screen.Click(ui::kOk);
  EXPECT_EQ(AwaitExit(), std::nullopt);
  unit.AwaitBoot(2);
  ExpectAnOrdinaryTerminal();
}

TEST_F(Updater, IsResumedThroughTheWatchdogWithoutFetchingAgain) {
  Configure({});
  Offer({{}, Program("0", "<destination>.</destination>")});
  PutText(u"\\hang", "");
  StartUpdater();
  Await([&] { return os::FileExists(kStartUp + u"\\new.lnk"); });
  unit.Advance(5s);
  EXPECT_EQ(screen.Foreground().text, kTitle);
  unit.Run([&] { ASSERT_TRUE(os::Process::Open(updater())->Terminate(0)); });
  unit.Advance(1500ms);
  EXPECT_EQ(screen.Foreground().program, "SwuWatchdog.exe");
  EXPECT_THAT(screen.Clipped(), IsEmpty());

  ASSERT_TRUE(os::DeleteFile(u"\\hang"));
  ASSERT_TRUE(os::DeleteFile(kStartUp + u"\\new.lnk"));
  PutOnServer("files/hello.txt", "would fail its checksum");
  screen.Click("続行");
  unit.AwaitBoot(2);
  EXPECT_EQ(AwaitMessage(), kCompleted);
  Await([&] { return os::FileExists(kCsvLog); });
  EXPECT_THAT(TextOf(kCsvLog), AllOf(HasSubstr("hello.txt,01.0000.00"), HasSubstr("tool.exe,01.0000.00")));
}

TEST_F(Updater, WatchdogEndsWhenTheUserGivesUp) {
  const uint32_t watchdog = unit.Start(u"\\Windows\\SwuWatchdog.exe", u"");
  unit.Advance(100ms);
  screen.Click("中止");
  EXPECT_EQ(unit.ExitCode(watchdog, true), 0U);
}

TEST_F(Updater, RunsOnceAtATimeAndPutsTheRegistryBackWhenOnlyClosed) {
  ASSERT_TRUE(os::WriteString(kSetupUtility, u"1", u"\\FlashDisk\\Setup.exe"));
  ASSERT_TRUE(os::WriteString(kSetupUtility, u"2", u"other.exe"));
  StartUpdater(u"");
  screen.WaitForWindow(kTitle);
  EXPECT_EQ(unit.Run(kUpdater, u"/b"), 0U);
  EXPECT_EQ(screen.Text(1000), "待機中...");
  EXPECT_EQ(screen.Foreground().bounds, ui::At({}, ui::kPortraitScreen));
  EXPECT_THAT(screen.Clipped(), IsEmpty());
  screen.Turn(ui::Orientation::kLandscape);
  EXPECT_THAT(screen.Clipped(), IsEmpty());
  EXPECT_THAT(*os::RegistryKey::Open(kSetupUtility)->ValueNames(), testing::UnorderedElementsAre(u"1backup", u"2"));
  EXPECT_EQ(os::ReadDword(kServicePack, u"Reset"), 0U);

  screen.Click("閉じる");
  EXPECT_EQ(AwaitExit(), 0U);
  EXPECT_EQ(os::ReadString(kSetupUtility, u"1"), u"\\FlashDisk\\Setup.exe");
  EXPECT_EQ(os::ReadDword(kServicePack, u"Reset"), 1U);
}

TEST_F(Updater, AsksForARouteWhenItHasNoConfiguration) {
  PutOnServer("SwuConfig.xml", ConfigFile().Text());
  Offer({{}});
  StartUpdater(u"/a");
  EXPECT_THAT(AwaitMessage(), HasSubstr("ファイルが見つかりません"));
  screen.Click(ui::kOk);
  screen.Click("更新開始");
  EXPECT_THAT(AwaitMessage(),
              HasSubstr("設定ファイルが見つかりません\r\n\r\n更新サーバから設定ファイルをダウンロードしますか？"));
  screen.Click(ui::kYes);
  screen.Click({1011, "NEXOR(COM1)"});
  EXPECT_TRUE(screen.Get(1015).visible && screen.Get(1027).visible && !screen.Get(1012).visible);
  screen.Click({1011, "ファイル共有"});
  EXPECT_THAT(screen.Clipped(), IsEmpty());
  screen.Click(ui::kOk);
  EXPECT_EQ(AwaitMessage(), "Field Package Manager: 接続アドレスを指定してください");
  screen.Click(ui::kOk);
  screen.Fill(1012, "127.0.0.1/root/base");
  screen.Fill(1013, "shop");
  screen.Fill(1014, "secret");
  screen.Click(ui::kOk);
  // The entered route has the default checks, and this terminal no wireless link.
  while (screen.Foreground().text == "警告") screen.Click("継続");
  EXPECT_EQ(AwaitExit(), 0U);
  EXPECT_EQ(TextOf(kHello), Module().contents);
  ExpectAnOrdinaryTerminal();
}

}  // namespace
}  // namespace updater
