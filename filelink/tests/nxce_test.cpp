// NXCE against the simulated PC.
#include <fmt/core.h>

#include "devicecore.h"
#include "filelink/tests/with_pc.h"
#include "platform/registry/registry.h"
#include "platform/screen/driver.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/loop.h"

namespace nexor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::StartsWith;

constexpr os::Path kNxce = u"\\Windows\\NXCE.exe";
constexpr os::Path kLog = u"\\Windows\\NXCE.LOG";
constexpr std::string_view kTitle = "NXCE for Windows CE";
constexpr auto kSettings = os::CurrentUser(u"Software\\VANTO\\NXCE");

std::string Hex(std::string_view text) { return os::ToHex(os::TextBytes(text), " "); }

class Nxce : public WithPc {
 protected:
  uint32_t Run(std::u16string_view line) const {
    const auto skipping = unit_.SkipWaits();
    return unit_.Run(kNxce, line).value();
  }

  // Lets the PC run its commands on a serving terminal, and then end normally unless the terminal has ended first.
  uint32_t ServeCommands(std::initializer_list<std::string> commands) {
    for (const std::string& command : commands) Do(command);
    return Run(u"/Y={IRDA,,}");
  }

  const screen::Driver screen_{unit_};
};

TEST_F(Nxce, SendsTheProtocolsBytesOverTheLan) {
  Serve("lan");
  PutFile(u"\\Temp\\a.bin", Noise(3063));
  PutFile(u"\\Temp\\empty", "");
  EXPECT_EQ(unit_.Run(kNxce, uR"(/Y={LAN,127.0.0.1,} /S \Temp\a.bin C:\in\ /S \Temp\empty C:\in\)"), 0);

  std::vector<std::string> sent = Frames();
  std::erase_if(sent, [](const std::string& line) { return line.starts_with('>'); });
  EXPECT_THAT(sent,
              ElementsAre("< 01 58 78 17 00 00 00 " + Hex("1047WInformation Area") + " D6 F7",
                          "< 01 53 74 07 00 01 00 F7 0B 00 00 00 2E FE",
                          MatchesRegex("< 01 53 69 18 00 F7 0B 00 00 .* 20 " + Hex("C:\\in\\a.bin") + " 00 .. .."),
                          MatchesRegex("< 01 53 64 F8 0B 00 .. F0 .. .."),
                          MatchesRegex("< 01 53 64 03 00 01 .. F1 .. .."), StartsWith("< 01 53 74"),
                          StartsWith("< 01 53 69"), "< 01 53 64 02 00 00 F1 55 FE", "< 01 45 00 02 00 00 00 B8 FF"));
  EXPECT_EQ(PcText("in/a.bin"), Noise(3063));
  EXPECT_EQ(FileText(kLog),
            "NXCE.EXE (.NET5.0) Version : 2.23.00\r\nProtocl Ver. : 1\r\nTarget ID.   : PC1\r\nSession ID.  : 0x2a\r\n"
            "Matrix Event : \r\nMatrix Phase : Data Link Phase\r\nEnd Status   : 0000\r\n"
            "SND File Name: \\Temp\\empty\r\nRCV File Name: \x1A");
}

TEST_F(Nxce, ReceivesFramesOfEveryLength) {
  Serve("irda");
  const std::string contents = Noise(200'000);
  PutOnPc("out/a.bin", contents);
  for (const int length : {500, 3065, 3066, 3067, 3068, 65000}) {
    unit_.Sim(fmt::format("pc blocks {}", length));
    EXPECT_EQ(Run(uR"(/Y={IRDA,,} /R C:\out\a.bin \Temp\new\)"), 0) << length;
    EXPECT_TRUE(FileText(u"\\Temp\\new\\a.bin") == contents) << length;
    EXPECT_EQ(os::ListFolder(u"\\Temp\\new")->size(), 1);
  }
}

TEST_F(Nxce, KeepsTimeAndAttributesAndRespectsReadOnlyFiles) {
  Serve("com1");
  PutFile(u"\\Temp\\a", "new", os::attribute::kReadOnly | os::attribute::kHidden);
  PutFile(u"\\b\\a", "old", os::attribute::kReadOnly);
  ASSERT_TRUE(os::WriteFile(u"\\Temp\\stamped", {}));
  ASSERT_TRUE(os::File::Open(u"\\Temp\\stamped", os::Access::kWrite, os::Creation::kOpenExisting)
                  ->SetWriteTime({os::ToFileTime({2024, 5, 0, 6, 3, 34, 57})->steps}));
  unit_.Sim("pc line 115200 8N1");
  ASSERT_EQ(Run(uR"(/Y={COM1,115200,} /S \Temp\a \Temp\stamped C:\x\)"), 0);
  EXPECT_THAT(unit_.Sim("cable status"), EndsWith("115200 8N1"));
  unit_.Sim("pc line 19200 8N1");

  EXPECT_EQ(Run(uR"(/Y={COM1,,} /R C:\x\a \b\)"), 644);
  EXPECT_EQ(FileText(u"\\b\\a"), "old");
  EXPECT_EQ(Run(uR"(/Y={COM1,,} /RO C:\x\*.* \b\)"), 0);
  EXPECT_EQ(FileText(u"\\b\\a"), "new");
  EXPECT_EQ(os::GetFileInfo(u"\\b\\a")->attributes, os::attribute::kReadOnly | os::attribute::kHidden);
  EXPECT_EQ(os::GetFileInfo(u"\\b\\stamped")->written, os::ToFileTime({2024, 5, 0, 6, 3, 34, 56}));
}

TEST_F(Nxce, KeepsTheOldFileWhateverGoesWrong) {
  struct Case {
    const char* fault;
    uint32_t exit_code;
    const char* last_frame;
  };
  const Case cases[] = {{"bad-sum", 256, "< 01 45 00 02 00 03 01"},
                        {"wrong-number", 256, "< 01 45 00 02 00 05 01"},
                        {"end", 0xF800, "> 01 45 00 02 00 00 F8"},
                        {"silence", 256, "> 01 53 64"},
                        {"disconnect", 0x100A, "> 01 53 64"}};
  Serve("irda");
  PutOnPc("a", Noise(20'000));
  PutFile(u"\\d\\a", "old");
  for (const int length : {1000, 5000}) {
    unit_.Sim(fmt::format("pc blocks {}", length));
    for (const auto& [fault, exit_code, last_frame] : cases) {
      SCOPED_TRACE(fmt::format("{} in frames of {}", fault, length));
      unit_.Sim(fmt::format("pc fault {} 2", fault));
      EXPECT_EQ(Run(uR"(/Y={IRDA,,} /R C:\a \d\)"), exit_code);
      EXPECT_THAT(Frames().back(), StartsWith(last_frame));
      EXPECT_EQ(FileText(u"\\d\\a"), "old");
      EXPECT_EQ(os::ListFolder(u"\\d")->size(), 1);
    }
  }
}

TEST_F(Nxce, HearsNothingFromAPcWhosePortIsSetToAnotherSpeed) {
  Serve("com1");
  unit_.Sim("pc line 9600 8N1");
  PutOnPc("a", "new");
  PutFile(u"\\d\\a", "old");
  EXPECT_EQ(Run(uR"(/Y={COM1,,} /R C:\a \d\)"), 256);
  EXPECT_THAT(FileText(kLog), HasSubstr("End Status   : 0x108"));
  EXPECT_EQ(FileText(u"\\d\\a"), "old");
  EXPECT_EQ(os::ListFolder(u"\\d")->size(), 1);
  EXPECT_THAT(Lines(unit_.Sim("cable history")), Contains("garbled: sent as 19200 8N1, received as 9600 8N1"));
}

TEST_F(Nxce, ReportsATargetThatCannotBeReplaced) {
  Serve("irda");
  PutOnPc("a", "new");
  PutFile(u"\\d\\a", "old");
  {
    const auto reader = os::File::Open(u"\\d\\a", os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
    EXPECT_EQ(Run(uR"(/Y={IRDA,,} /R C:\a \d\)"), 642);
    EXPECT_FALSE(os::FileExists(u"\\d\\NX.TMP"));
  }
  PutFile(u"\\d\\NX.TMP", "left over");
  EXPECT_EQ(Run(uR"(/Y={IRDA,,} /R C:\a \d\)"), 642);
  EXPECT_EQ(FileText(u"\\d\\a"), "old");
  EXPECT_EQ(FileText(u"\\d\\NX.TMP"), "left over");
}

TEST_F(Nxce, SendsAReceiptForEachGoodFrameOrChunkOverUsb) {
  Serve("usb");
  PutOnPc("a", Noise(7000));
  EXPECT_EQ(Run(uR"(/Y={USB,,} /R C:\a \Temp\)"), 0);
  // The identification, the transfer and the file information, and three chunks.
  EXPECT_EQ(std::ranges::count(Frames(), "< R"), 6);
  EXPECT_THAT(unit_.Sim("usbcable status"), EndsWith("115200 8N1"));

  unit_.Sim("pc blocks 1000");
  unit_.Sim("pc fault bad-sum 1");
  EXPECT_EQ(Run(uR"(/Y={USB,,} /R C:\a \Temp\)"), 256);
  EXPECT_EQ(std::ranges::count(Frames(), "< R"), 4);
}

TEST_F(Nxce, StopsSendingWhenThePcSpeaks) {
  Serve("irda");
  PutFile(u"\\d\\a", Noise(3'000'000));
  PutFile(u"\\d\\b", Noise(5000));
  unit_.Sim("pc fault early-answer 3");
  EXPECT_EQ(Run(uR"(/Y={IRDA,,} /S \d\*.* C:\)"), 0);
  EXPECT_LT(Frames().size(), 500);
  EXPECT_EQ(PcText("b"), Noise(5000));

  unit_.Sim("pc fault end 3");
  EXPECT_EQ(Run(uR"(/Y={IRDA,,} /S \d\a C:\x\)"), 0xF800);
  EXPECT_EQ(PcText("x/a"), "<missing>");
}

TEST_F(Nxce, RunsItsJobsInTurnUntilOneFails) {
  Serve("irda-plain");
  PutFile(u"\\a", "-more");
  PutOnPc("log", "start");
  PutOnPc("junk/s/b", "");
  EXPECT_EQ(Run(uR"(/Y={IRDA,,} /8 /A \a C:\log /N C:\log C:\kept\ /DR C:\junk\*.* /T /S \a \none C:\ /D C:\kept\log)"),
            640);
  EXPECT_EQ(PcText("kept/log"), "start-more");
  EXPECT_EQ(PcText("junk/s/b"), "<missing>");
  EXPECT_THAT(History(), ElementsAre(StartsWith("clock set to"), "received C:\\a", "terminal ended with 0x0202"));
}

TEST_F(Nxce, PerformsThePcsRequests) {
  Serve("irda");
  PutOnPc("part", "-more");
  PutOnPc("tree/s/x.txt", "x");
  PutFile(u"\\d\\a", "start");
  PutFile(u"\\d\\old", "old");
  PutFile(u"\\junk\\s\\ro", "", os::attribute::kReadOnly);
  ASSERT_TRUE(os::CreateFolder(u"\\win") && os::CreateFolder(u"\\Spare"));
  EXPECT_EQ(
      ServeCommands({R"(append C:\part C:\d\a)", R"(append C:\part C:\d\fresh)", R"(move C:\d\a C:\d\old)",
                     R"(move C:\d\fresh C:\m\)", R"(mkdir C:\プログラム\表)", R"(touch C:\d\old 2031-02-03T04:05:07 1)",
                     R"(list C:\d\*.*)", R"(list C:\d\old)", R"(send C:\tree\*.* C:\t\ tree)",
                     R"(fetch \t\*.txt C:\got\ tree)", R"(delete C:\junk\*.*::C:\win::C:\nothing tree force)", "disk q",
                     "identify", "clock 2030-01-02T03:04:05", "clock", "end"}),
      0);
  EXPECT_THAT(History(), ElementsAre("idle \"\"", R"(file C:\d\old 10 2031-02-03 04:05:06 0x01)",
                                     R"(file C:\d\old 10 2031-02-03 04:05:06 0x01)", R"(sent C:\tree\s\x.txt)",
                                     R"(received C:\got\t\s\x.txt)", "disk q status 2 total 0 free 0",
                                     "terminal is 1047WVANTO QM-047 DEV",
                                     StartsWith("terminal's clock 2030-01-02 03:04"), "PC ended with 0x0000"));
  EXPECT_THAT(Frames(), Contains("< 01 49 00 00 00 B6 FF"));
  EXPECT_EQ(FileText(u"\\d\\old"), "start-more");
  EXPECT_EQ(FileText(u"\\m\\fresh"), "-more");
  EXPECT_TRUE(os::FolderExists(u"\\プログラム\\表"));
  EXPECT_FALSE(os::FolderExists(u"\\junk") || os::FolderExists(u"\\win"));
  EXPECT_TRUE(os::FolderExists(u"\\Spare"));
}

TEST_F(Nxce, RefusesBadRequestsWithTheirStatus) {
  Serve("irda");
  PutOnPc("a", "new");
  PutFile(u"\\d\\a", "a");
  PutFile(u"\\d\\ro", "ro", os::attribute::kReadOnly);
  const std::pair<std::string, std::string> cases[] = {
      {R"(delete C:\)", "0x114"},
      {R"(delete C:\ tree)", "0x114"},
      {R"(delete C:\*.* tree)", "0x114"},
      {R"(delete C:\d)", "0x114"},
      {R"(delete C:\WINDOWS)", "0x210"},
      {R"(delete C:\windows\*.* tree)", "0x210"},
      {R"(delete C:)", "0x107"},
      {R"(delete C:\d\ro)", "0x400"},
      {R"(append C:\a C:\d\ro)", "0x400"},
      {R"(move C:\d\a C:\d\ro)", "0x102"},
      {R"(move C:\d\a C:\d\NX.TMP)", "0x102"},
      {R"(move C:\d\a D:\d\b)", "0x107"},
      {R"(move C:\d\none C:\d\b)", "0x202"},
      {R"(send C:\a C:\CFｶｰﾄﾞ\)", "0x107"},
      {R"(fetch \d\none C:\)", "0x202"},
      {"clock 2080-01-01T00:00:00", "0x117"},
      {"clock 2020-01-01T24:00:00", "0x118"},
      {"clock 2020-13-01T00:60:00", "0x116"},
      {"disk 7", "0x107"},
      {"data name text", "0x100"},
      {"frame request S t 01000000000002", "0x107"},
      {"frame request S d 00F1", "0x104"},
      {"frame answer V f", "0xf00"},
      {"frame request I 0", "0x104"},
      {"bytes 015000FA07", "0x110"},
      {"bytes 7F7F0150", "0x108"},
      {"bytes 015000090041", "0x108"},
  };
  for (const auto& [command, status] : cases) {
    EXPECT_NE(ServeCommands({command}), 0) << command;
    EXPECT_THAT(FileText(kLog), HasSubstr("End Status   : " + status + "\r\n")) << command;
  }
  EXPECT_EQ(FileText(u"\\d\\a") + FileText(u"\\d\\ro"), "aro");
  EXPECT_EQ(os::ListFolder(u"\\d")->size(), 2);
}

TEST_F(Nxce, DoesNotTrustTheLengthsOfAFile) {
  Serve("irda");
  // One file, "\a", that is said to be empty.
  const std::string transfer = "frame request S t 01000000000000";
  const std::string file = "frame request S i 000000000101E407000000205C6100";
  EXPECT_EQ(ServeCommands({transfer, file, "frame request S d 00616263F1", "end"}), 0);
  EXPECT_EQ(ServeCommands({transfer, file, "frame request S d 00"}), 256);
  EXPECT_EQ(History().back(), "terminal ended with 0x0107");
  EXPECT_EQ(ServeCommands({transfer, file, "frame request G 0"}), 3968);
  EXPECT_EQ(FileText(u"\\a"), "abc");
}

TEST_F(Nxce, CannotLeadThePcOutOfItsFolder) {
  Serve("irda");
  PutFile(u"\\a", "a");
  std::filesystem::create_directory_symlink(drive_.parent_path(), drive_ / "link");
  for (const std::u16string folder : {u"C:\\..\\", u"C:\\x\\..\\..\\", u"C:\\LINK\\", u"D:\\"}) {
    EXPECT_EQ(Run(u"/Y={IRDA,,} /S \\a " + folder), 256);
  }
  EXPECT_EQ(PcText("../a"), "<missing>");
}

TEST_F(Nxce, StartsItsJobInModeHWhenTheCallerFallsIdle) {
  unit_.BootWithClockStopped();
  unit_.Sim("pc role caller");
  Serve("irda");
  PutFile(u"\\a", "a");
  Do("beep");
  Do("idle");
  EXPECT_EQ(Run(uR"(/Y={IRDA,,H} /S \a C:\)"), 0);
  EXPECT_EQ(PcText("a"), "a");
}

TEST_F(Nxce, ExitsWithTheReasonWhyItCannotWork) {
  unit_.BootWithClockStopped();
  EXPECT_EQ(Run(u"/Y={LAN,1.2.3.4,H}"), 0xF01);
  EXPECT_EQ(Run(u"/D " + std::u16string(253, u'a')), 0xF02);
  EXPECT_EQ(Run(u"/D C:\\한"), 0xF02);
  EXPECT_FALSE(os::FileExists(kLog));
  EXPECT_EQ(Run(u"/Y={IRDA,,H}"), 0xF01);
  EXPECT_THAT(FileText(kLog), HasSubstr("End Status   : 0xf01"));

  unit_.Sim("net map 127.0.0.1:50021 127.0.0.1:1");
  for (const auto* line : {u"/Y={LAN,127.0.0.1,}", u"/Y={IRDA,,}", u"/Y={IRDA,,H} /T", u"/Y={COM1,,}"})
    EXPECT_EQ(Run(line), 0x1004);

  Serve("com1");
  EXPECT_EQ(Run(uR"(/Y={COM1,,} /S \none\*.* C:\)"), 640);
  unit_.Sim("pc fault silence");
  EXPECT_EQ(Run(u"/Y={COM1,,} /T"), 256);
}

TEST_F(Nxce, TakesTheSerialPortFromTheDesktopSync) {
  const auto hold_port = [this](std::u16string_view title) {
    auto holder = unit_.Start([title] {
      const auto port = os::SerialPort::Open(u"COM1:");
      ui::Window window;
      window.Create({.title = title});
      ui::DispatchUntil([&] { return !window.Exists(); });
    });
    screen_.WaitForWindow(os::ToUtf8(title));
    return holder;
  };
  unit_.BootWithClockStopped();
  {
    const test::Process other = hold_port(u"Terminal");
    EXPECT_EQ(Run(u"/Y={COM1,,} /T"), 0xA010);
  }
  screen_.WaitForNoWindow("Terminal");
  Serve("com1");
  const test::Process sync = hold_port(u"Repllog");
  EXPECT_EQ(Run(u"/Y={COM1,,} /T"), 0);
}

TEST_F(Nxce, ShowsItsWorkAndHoldsThePowerUntilItIsCancelled) {
  Serve("com1");
  // NXCE lights the indicator only while every LED is dark, and the wireless card has one.
  unit_.Sim("slot card out");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.Sim("leds status").empty(); }));
  PutOnPc("a.bin", Noise(1000));
  ASSERT_TRUE(os::WriteDword(kSettings, u"DISP", 1));
  const auto auto_connect = [] { return os::ReadDword(os::CurrentUser(u"ControlPanel\\Comm"), u"AutoCnct"); };
  const uint32_t nxce = unit_.Start(kNxce, u"/Y={COM1,,}");
  Do(R"(send C:\a.bin \Temp\)");
  screen_.WaitForText(406, "100");
  EXPECT_EQ(screen_.Text(401), "( Receive : NEXOR <----- HOST )");
  EXPECT_EQ(screen_.Text(402), "\\Temp\\a.bin");
  EXPECT_EQ(screen_.Text(403), "1000Bytes of 1000Bytes");
  for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
    screen_.Turn(orientation);
    EXPECT_THAT(screen_.Clipped(), IsEmpty());
  }
  Do("message 1234567890123456789012345678");
  screen_.WaitForText(404, "1234567890123456789012345");
  EXPECT_EQ(screen_.Text(402), "");
  EXPECT_EQ(unit_.Run(kNxce, u"/T"), 0xFFF);
  EXPECT_EQ(auto_connect(), 0);
  unit_.Run([] { EXPECT_EQ(SysGetAPO(), 1); });
  EXPECT_NE(unit_.Sim("leds status"), "");

  screen_.Click(ui::kCancel);
  unit_.Advance(500ms);
  screen_.WaitForWindow("End Status");
  EXPECT_EQ(screen_.MessageText(), "0xf800");
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(nxce, true), 0xF800);
  EXPECT_THAT(History(), Contains("terminal ended with 0xF800"));
  EXPECT_EQ(auto_connect(), 1);
  unit_.Run([] { EXPECT_EQ(SysGetAPO(), 0); });
  EXPECT_EQ(unit_.Sim("leds status"), "");
}

TEST_F(Nxce, WorksHiddenAndLosesTheLineAtAResumeOrOutOfRange) {
  Serve("irda");
  const std::function<void()> mishaps[] = {[this] {
                                             unit_.Run([] { ui::Broadcast({ui::kPowerBroadcast, ui::kPowerResume}); });
                                           },
                                           [this] { unit_.Sim("irda range off"); }};
  for (const auto& mishap : mishaps) {
    unit_.Sim("pc forget");
    const uint32_t nxce = unit_.Start(kNxce, uR"(/Y={IRDA,,} /W "unit7")");
    unit_.Advance(1s);
    ASSERT_THAT(History(), ElementsAre("idle \"unit7\""));
    EXPECT_FALSE(screen_.FindWindow(kTitle));
    mishap();
    unit_.Advance(1s);
    EXPECT_EQ(unit_.ExitCode(nxce, true), 0x100A);
  }
}

TEST_F(Nxce, StaysShrunkUntilItIsActivatedAgain) {
  unit_.BootWithClockStopped();
  unit_.Start(kNxce, u"/Y={IRDA,,} /W1");
  EXPECT_TRUE(screen_.WaitForWindow(kTitle).bounds.IsEmpty());
  unit_.Start(u"peghelp", u"");
  screen_.WaitForWindow("Help");
  EXPECT_EQ(unit_.Run(kNxce, u"/T"), 0xFFF);
  EXPECT_FALSE(screen_.WaitForWindow(kTitle).bounds.IsEmpty());
}

TEST_F(Nxce, AsksForACommandLineWhenItHasNone) {
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(u"nls"), u"DefaultLCID", 0x409));
  unit_.Boot();
  Serve("com1");
  uint32_t nxce = unit_.Start(kNxce, u"");
  screen_.WaitForWindow("Input Command Line");
  EXPECT_EQ(screen_.Text(1001), "/Y={IrDA,,}");
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  screen_.Key("F1");
  screen_.WaitForWindow("Help");
  EXPECT_THAT(screen_.MessageText(), HasSubstr("file:NXCE.htm#Main_Contents"));
  screen_.Click(ui::kOk);
  screen_.WaitForNoWindow("Help");
  screen_.Click(ui::kCancel);
  EXPECT_EQ(unit_.ExitCode(nxce, true), 0);
  EXPECT_FALSE(os::FileExists(kLog));

  ASSERT_TRUE(os::WriteString(kSettings, u"CommandLine", u"/Y={COM1,,} /T"));
  nxce = unit_.Start(kNxce, u"");
  screen_.WaitForWindow("Input Command Line");
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(nxce, true), 0);
  EXPECT_THAT(History().front(), StartsWith("clock set to"));
}

}  // namespace
}  // namespace nexor
