/*
 * Drives the setup and demo programs through their windows on a simulated terminal. Program starts
 * them on the unit_ that LaserTest supplies, and screen_ clicks, types and reads text by control
 * number or caption. What a program did is then judged by its windows and messages, the
 * configuration file, the requests made to the reader and the exit code.
 */
#include "laser/tests/support.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/screen/driver.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kSetupTitle[] = "レーザー設定";
constexpr char kDemoTitle[] = "レーザースキャナデモ";
constexpr char kOutOfRange[] = "設定範囲外の数値が入力されました。";

class Program : public LaserTest {
 protected:
  uint32_t Open(std::u16string_view program, std::string_view title) {
    const uint32_t id = unit_.Start(program, u"");
    screen_.WaitForWindow(title);
    return id;
  }

  void Dismiss(std::string_view caption, std::string_view text) {
    EXPECT_EQ(screen_.Foreground().text, caption);
    EXPECT_EQ(screen_.MessageText(), text);
    screen_.Click(ui::kOk);
  }

  screen::Driver screen_{unit_};
};

using LaserSetup = Program;
using LaserDemo = Program;

TEST_F(LaserSetup, WaitsForReaderProgramsAndRunsOnlyOnce) {
  test::Process reader = unit_.Start([] {
    // Holds the mutex from the start and releases it 1 s after the event, so the setup window must
    // be missing at 999 ms and appear after one more millisecond.
    const auto reading = os::Mutex::Create(u"OBRRead_Mutex", true);
    EXPECT_TRUE(os::Event::Create(u"LaserSetup_Event", os::ResetMode::kAutomatic)->Wait());
    os::Sleep(1s);
    EXPECT_TRUE(reading->Release());
  });
  // Lets the reader take the mutex and reach its wait before the setup program starts.
  unit_.Settle();
  unit_.Start(u"LaserSetup.exe", u"");
  unit_.Advance(999ms);
  EXPECT_FALSE(screen_.FindWindow(kSetupTitle));
  unit_.Advance(1ms);
  reader.Join();
  screen_.WaitForWindow(kSetupTitle);

  // Puts another window in front, so the second start must bring the first setup window back and
  // not just exit with 0.
  Open(u"LaserDemo.exe", kDemoTitle);
  EXPECT_EQ(unit_.Run(u"LaserSetup.exe", u""), 0u);
  EXPECT_EQ(screen_.Foreground().text, kSetupTitle);
}

TEST_F(LaserSetup, SavesWhatThePagesShowAndKeepsWhatTheirListsLack) {
  PutFile("[Readable Bar Code]\r\nREADCODE=131071\r\n[Gain Option]\r\nGAIN=128\r\n[Scanning Key Option]\r\nKEY=1\r\n");
  const uint32_t setup = Open(u"LaserSetup.exe", kSetupTitle);
  screen_.Click("NW-7");
  screen_.Click("ｺｰﾄﾞｵﾌﾟｼｮﾝ");
  screen_.Click({1200, "Code 128"});
  screen_.Click({1209, "E128 ﾊﾞｲﾅﾘ"});
  screen_.Click({1204, "up"});
  screen_.Click("ｽｷｬﾅ動作2");
  screen_.Click({1401, "ﾃﾞｺｰﾀﾞ学習機能 ｵﾝ"});
  screen_.Click("読取ｷｰ");
  screen_.Click("左ﾄﾘｶﾞｰｷｰ");
  screen_.Click("ｾﾝﾀｰﾄﾘｶﾞ");
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(setup, true), 0u);
  // NW-7 has the value 2, so 131071 becomes 131069. KEY loses the 1 of the left trigger and gains
  // 256, and GAIN stays 128 because no click touched it. The carriage return ends each match, so a
  // minimum of 30 cannot pass for 3.
  for (const char* line :
       {"READCODE=131069\r", "CODE128_MIN=3\r", "CODE128_OUTFORMAT=34\r", "GAIN=128\r", "LEARNING=1\r", "KEY=256\r"}) {
    EXPECT_THAT(FileText(), HasSubstr(line));
  }
}

TEST_F(LaserSetup, APageWithAWrongNumberStays) {
  Open(u"LaserSetup.exe", kSetupTitle);
  screen_.Click("ｺｰﾄﾞｵﾌﾟｼｮﾝ");
  // A minimum of 10 above a maximum of 5 holds the page, both on leaving the tab and on choosing
  // another symbology, and the list goes back to Code 39.
  screen_.Fill(1203, "10");
  screen_.Fill(1206, "5");
  screen_.Click("その他");
  Dismiss("パラメーター エラー", kOutOfRange);
  screen_.Click({1200, "ITF"});
  Dismiss("パラメーター エラー", kOutOfRange);
  EXPECT_EQ(screen_.Text(1200), "Code 39");
  screen_.Fill(1206, "10");
  screen_.Click({1207, "down"});
  Dismiss("パラメーター エラー", kOutOfRange);
  screen_.Click({1207, "down"});
  screen_.Fill(1206, "20");

  screen_.Click("ｽｷｬﾅ動作");
  screen_.Fill(1310, "0");
  screen_.Click(ui::kOk);
  Dismiss("レーザースキャナ設定", kOutOfRange);
  screen_.Fill(1310, "2");
  EXPECT_EQ(FileText(), "");

  screen_.Click("その他");
  screen_.Click("ﾃﾞﾌｫﾙﾄ設定に戻す");
  Dismiss("レーザースキャナ設定", "デフォルト設定に戻しました");
  screen_.Click(ui::kOk);
  EXPECT_THAT(FileText(), testing::AllOf(HasSubstr("CODE39_MIN=2\r"), HasSubstr("CMPCNT=3\r")));
}

TEST_F(LaserSetup, TheLengthSpinsGoLowerOnlyWhereTheReaderTakesIt) {
  struct Case {
    const char* readable_codes;
    const char* symbology;
    const char* shortest;
  };
  // The limit depends on the other codes in READCODE. NW-7 alone (2) goes down to 1, but with
  // 131072 added only to 2. ITF alone (128) goes to 2, but with Code 39 (129) to 4. Code 39 still
  // reaches 1 with 131072, but not with NW-7 (3).
  for (const Case& c : {Case{"2", "NW-7", "1"},
                        {"131074", "NW-7", "2"},
                        {"128", "ITF", "2"},
                        {"129", "ITF", "4"},
                        {"131200", "ITF", "4"},
                        {"131073", "Code 39", "1"},
                        {"3", "Code 39", "2"}}) {
    SCOPED_TRACE(std::string(c.symbology) + " in " + c.readable_codes);
    PutFile(std::string("[Readable Bar Code]\r\nREADCODE=") + c.readable_codes + "\r\n");
    const uint32_t setup = Open(u"LaserSetup.exe", kSetupTitle);
    screen_.Click("ｺｰﾄﾞｵﾌﾟｼｮﾝ");
    screen_.Click({1200, c.symbology});
    screen_.Fill(1203, "1");
    screen_.Click({1204, "down"});
    EXPECT_EQ(screen_.Text(1203), c.shortest);
    screen_.Click(ui::kCancel);
    EXPECT_EQ(unit_.ExitCode(setup, true), 0u);
  }
}

TEST_F(LaserSetup, CalibratesOnceWhileTheTriggerIsHeldAndFetchesTheLog) {
  Open(u"LaserSetup.exe", kSetupTitle);
  screen_.Click("その他");
  // Drops the start-up requests, so that the comparison below sees only the calibration.
  TakeRequests();
  screen_.Click("OBRｷｬﾘﾌﾞﾚｰｼｮﾝ");
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  // A second press without a release stands for a held key, and the exact match shows that it
  // starts no second calibration.
  screen_.KeyDown("0x84");
  screen_.KeyDown("0x84");
  EXPECT_EQ(TakeRequests(), "4 READCODE=0x1ffff KEY=0x0 OUTBUFF=0,18,0,10");
  screen_.KeyUp("0x84");
  Dismiss("レーザースキャナ設定", "設定が成功しました");

  screen_.Click("ﾛｸﾞ情報を取得する");
  Dismiss("レーザースキャナ設定", "ログ情報取得しました");
  EXPECT_THAT(TakeRequests(), HasSubstr("KEY=0x3 OUTBUFF=0,18,0,13,"));

  unit_.Sim("laser open-result 0xFFFF0711");
  screen_.Click("OBRｷｬﾘﾌﾞﾚｰｼｮﾝ");
  Dismiss("レーザースキャナ設定", "設定が失敗しました");
  EXPECT_EQ(screen_.Foreground().text, kSetupTitle);
}

TEST_F(LaserSetup, EveryPageFitsBothWaysUp) {
  Open(u"LaserSetup.exe", kSetupTitle);
  for (const auto orientation : {ui::Orientation::kPortrait, ui::Orientation::kLandscape}) {
    screen_.Turn(orientation);
    // Read from the control itself, so a page added later is covered too.
    for (const std::string& tab : screen_.Entries(0x3020)) {
      screen_.Click({0x3020, tab});
      EXPECT_THAT(screen_.Clipped(), IsEmpty()) << tab;
    }
  }
}

TEST_F(LaserDemo, ShowsAReadAndFreesTheReaderWhenClosed) {
  const uint32_t demo = Open(u"LaserDemo.exe", kDemoTitle);
  EXPECT_EQ(screen_.Foreground().bounds, (ui::Rect{0, 0, 240, 320}));
  EXPECT_THAT(TakeRequests(), StartsWith("5,19,4 READCODE=0x1ffff KEY=0x183 OUTBUFF=0,18,0"));
  unit_.Sim("laser scan code39 ABCDEFGHIJKLM");
  unit_.Advance(50ms);
  // 13 is the length of the letters A to M, and the name of the code is padded with spaces to 12
  // characters.
  EXPECT_THAT((std::array{screen_.Text(1001), screen_.Text(1003), screen_.Text(1004), screen_.Text(1005)}),
              testing::ElementsAre("ABCDEFGHIJKLM", "OBR_CD39    ", "13", "0"));
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  EXPECT_EQ(unit_.Run(u"LaserDemo.exe", u""), 0u);
  screen_.Close();
  EXPECT_EQ(unit_.ExitCode(demo, true), 0u);
  EXPECT_THAT(TakeRequests(), testing::EndsWith("14,9,1"));
}

TEST_F(LaserDemo, SaysWhoHasTheScanner) {
  for (const auto& [result, text] : {std::pair{"0xFFFF0705", "トリガキーが使用されています。"},
                                     {"0xFFFF0711", "カメラアプリケーションを終了させて下さい。"}}) {
    // Set before the start, because the demo opens the reader while starting and shows the message
    // without further input.
    unit_.Sim({"laser", "open-result", result});
    const uint32_t demo = Open(u"LaserDemo.exe", kDemoTitle);
    EXPECT_THAT(screen_.MessageText(), HasSubstr(text));
    screen_.Click(ui::kOk);
    EXPECT_EQ(unit_.ExitCode(demo, true), 0u);
  }
}

}  // namespace
