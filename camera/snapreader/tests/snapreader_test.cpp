/*
 * Checks SnapReader from outside on a simulated unit, by what reaches another program's edit
 * field, whether the preview is up, and the state of camera, light and messages. Only the Options
 * test calls the parser directly. Start must come before Pull, because it launches the reader and
 * the editor that takes the text. A read takes two pulls, the first to aim and the second to
 * decode, so a test's count of pulls decides which state it ends in.
 */
#include "camera/snapreader/options.h"
#include "camera/tests/camera_unit.h"
#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/kernel/process.h"
#include "platform/registry/registry.h"
#include "platform/ui/loop.h"

namespace camera_test {
namespace {

constexpr os::Path kSettings = u"\\FlashDisk\\System Settings\\SnapSetup.ini";
constexpr auto kImagerKey = os::CurrentUser(u"Software\\VANTO\\Imager");
constexpr int kField = 100;

TEST(Options, TakeDefaultsOnlyWhileTheSectionHasNoKey) {
  // The expected values stand in the order timeout, suffix, exposure mode, output. In the second
  // case "Other" is no known key and the lower-case section is a foreign one, so the defaults
  // hold. In the last, one Output is commented out and the other lies in [System], so it stays 0,
  // as does the exposure mode.
  const std::pair<const char*, reader::Options> cases[] = {
      {"", {3000, 0, 2, 0}},
      {"[SnapReader]\r\nOther=1\r\n[snapreader]\r\nOutput=1\r\n", {3000, 0, 2, 0}},
      {"[Read2D]\nOutput=1", {0, 0, 0, 1}},
      {";[x]\n[SnapReader]\r\n;Output=1\r\nTimeout=500ms\r\nAdd Suffix=9\r\n[System]\r\nOutput=1\r\n", {500, 9, 0, 0}},
  };
  for (const auto& [text, options] : cases) EXPECT_EQ(reader::ParseOptions(text), options) << text;
}

class SnapReader : public testing::Test {
 protected:
  void SetUp() override { unit_.BootQuietly(); }

  // The reader, and in front another program with an edit field.
  void Start() {
    process_ = unit_.Start(u"\\Windows\\SnapReader.exe", u"");
    unit_.Settle();
    editor_.emplace(unit_.Start([] {
      static constexpr ui::Control kControls[] = {{ui::kEdit, kField, u"", {4, 4, 236, 60}, ui::kMultiLine}};
      ui::Window window;
      window.Create({.title = u"Editor", .controls = kControls});
      window.Item(kField).SetFocus();
      ui::RunMessageLoop();
    }));
    screen_.WaitForWindow("Editor");
    // Looked up while the reader's own window, which has the same title, is still hidden.
    tray_icon_ = screen_.Get("SnapReader").bounds.Centre();
  }

  // The default hold is long enough for a read. Tests pass 50 ms to break one off and 4 s to fit
  // in two decodes.
  void Pull(os::Duration held = 2s, std::string_view key = "F21") const {
    screen_.KeyDown(key);
    unit_.Advance(held);
    screen_.WithoutWaiting().KeyUp(key);
    unit_.Advance(2s);
  }

  void OpenMenu() const { screen_.Tap(tray_icon_); }
  // The reader's window exists throughout but is hidden between reads, so finding it means the
  // preview is up.
  bool Aiming() const { return screen_.FindWindow("SnapReader").has_value(); }

  CameraUnit unit_;
  const screen::Driver& screen_ = unit_.screen;
  uint32_t process_ = 0;
  ui::Point tray_icon_;
  // Declared after unit_ and so destroyed before it.
  std::optional<test::Process> editor_;
};

TEST_F(SnapReader, AimsAtTheFirstPullAndPastesAtTheSecond) {
  unit_.ShowQrCode("0123456789");
  Start();
  Pull();
  ASSERT_TRUE(Aiming());
  // Inset(1) takes off the border, a pixel on each side.
  EXPECT_EQ(screen_.FindWindow("SnapReader")->bounds.Inset(1).Extent(), (ui::Size{213, 160}));
  EXPECT_EQ(unit_.Sim("camera illumination"), "1000");
  EXPECT_GT(unit_.Frames(), 30);

  Pull(2s, "F24");
  // The line break is in the field but not on the clipboard, as it follows the paste separately.
  EXPECT_EQ(screen_.Text(kField), "0123456789\r\n");
  EXPECT_EQ(screen_.Describe().clipboard, "0123456789");
  EXPECT_FALSE(Aiming());
  EXPECT_FALSE(unit_.CameraOn());
  EXPECT_EQ(unit_.Sim("camera illumination"), "off");
}

TEST_F(SnapReader, SaysOnlyThatMemoryIsShortWhenTheClipboardTakesNothing) {
  unit_.ShowQrCode("0123456789");
  Start();
  const std::pair<os::Error, std::string> cases[] = {
      {os::Error::kNotEnoughMemory, "システムのメモリが不足しています。"},
      {os::Error::kAccessDenied, ""},
  };
  for (const auto& [refusal, message] : cases) {
    screen_.FailClipboard(refusal);
    Pull();
    // The first pull only aims; this one reads and meets the refusal.
    Pull();
    EXPECT_EQ(screen_.MessageText(), message);
    if (!message.empty()) screen_.Click(ui::kOk);
    EXPECT_EQ(screen_.Text(kField), "") << "the read ends before the suffix";
    EXPECT_EQ(unit_.Sim("camera illumination"), "off");
  }
  // Shows that the reader still works after both refusals.
  screen_.FailClipboard(os::Error::kNone);
  Pull();
  Pull();
  EXPECT_EQ(screen_.Text(kField), "0123456789\r\n");
}

TEST_F(SnapReader, TypesEveryCharacterAsItself) {
  // Two kana, which have no key, and then the 95 characters from 0x20 to 0x7E, which go through
  // the key table.
  std::string text = "あや";
  for (char c = ' '; c <= '~'; ++c) text += c;
  unit_.Sim({"camera", "scene", unit_.MakeSymbol({"-b", "QRCODE", "--eci=26", "-d", text})});
  // An output other than 0 turns pasting off, which is why the clipboard must be empty at the end.
  ASSERT_TRUE(os::AppendToFile(kSettings, os::TextBytes(std::string_view("Output=1\r\n"))));
  // With a count of 2, one pull delivers the text twice, hence the longer hold below.
  ASSERT_TRUE(os::WriteDword(kImagerKey, u"DecodeMode", 1) && os::WriteDword(kImagerKey, u"DecodeCount", 2));
  Start();
  Pull();
  Pull(4s);
  EXPECT_EQ(screen_.Text(kField), text + "\r\n" + text + "\r\n");
  EXPECT_EQ(screen_.Describe().clipboard, "");
}

TEST_F(SnapReader, ReleasingTheTriggerEndsTheRead) {
  unit_.ShowQrCode("too late");
  Start();
  Pull();
  Pull(50ms, "F20");
  EXPECT_EQ(screen_.Text(kField), "");
  EXPECT_FALSE(Aiming());
}

TEST_F(SnapReader, LendsTheCameraToSnapSetupAndTakesItsSettings) {
  unit_.ShowQrCode("0123456789");
  Start();
  // Toggles QR reading in the setup program, so the first call switches it off and the second on
  // again.
  const auto switch_qr_code = [&] {
    OpenMenu();
    screen_.Click("設定");
    ASSERT_TRUE(unit_.AdvanceUntil([&] { return screen_.FindWindow("SnapSetup").has_value(); }));
    // Made while the setup program has the camera, so it must neither show the preview nor start
    // the camera.
    Pull();
    EXPECT_FALSE(Aiming());
    EXPECT_FALSE(unit_.CameraOn());
    screen_.Click("QR Code");
    screen_.Click(ui::kOk);
    unit_.Advance(1s);
  };
  // Leaves the reader aiming, so the first loan must also take the preview down.
  Pull();
  switch_qr_code();
  Pull();
  EXPECT_TRUE(Aiming());
  Pull();
  EXPECT_EQ(screen_.Text(kField), "");

  switch_qr_code();
  Pull();
  Pull();
  EXPECT_EQ(screen_.Text(kField), "0123456789\r\n");
}

TEST_F(SnapReader, StartedBesideSnapSetupWaitsForTheCamera) {
  unit_.Start(u"\\Windows\\SnapSetup.exe", u"");
  screen_.WaitForWindow("SnapSetup");
  unit_.Start(u"\\Windows\\SnapReader.exe", u"");
  unit_.Settle();
  Pull();
  EXPECT_FALSE(Aiming());

  // Closing the setup program ends the coordinator's wait, and the reader connects for the first
  // time.
  screen_.Click(ui::kOk);
  unit_.Advance(1s);
  Pull();
  EXPECT_TRUE(Aiming());
  EXPECT_TRUE(unit_.CameraOn());
}

TEST_F(SnapReader, KeepsItsMenusChoicesAndRunsOnce) {
  Start();
  EXPECT_EQ(unit_.Run(u"\\Windows\\SnapReader.exe", u""), 0);
  // 1334 switches the LED off and 1335 the frame on.
  for (const int choice : {1334, 1335}) {
    OpenMenu();
    screen_.Click(choice);
  }
  EXPECT_EQ(os::ReadDword(kImagerKey, u"IlluminationOn"), 0);
  EXPECT_EQ(os::ReadDword(kImagerKey, u"FrameOn"), 1);
  Pull();
  EXPECT_EQ(unit_.Sim("camera illumination"), "off");
  const ui::Rect preview = screen_.FindWindow("SnapReader")->bounds.Inset(1);
  EXPECT_EQ(screen_.Capture().At(preview.left + 68, preview.top + 51), ui::Rgb(255, 0, 0));

  OpenMenu();
  screen_.Click("終了");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.ExitCode(process_, /*wait=*/false) == 0; }));
  EXPECT_FALSE(unit_.CameraOn());
}

TEST_F(SnapReader, SaysWhyItCannotStart) {
  const auto message_at_start = [&] {
    const uint32_t process = unit_.Start(u"\\Windows\\SnapReader.exe", u"");
    screen_.WaitForWindow("SnapReader");
    std::string text = screen_.MessageText();
    screen_.Click(ui::kOk);
    // The exit code is 0 even after a failed start, so only the message tells the cases apart.
    EXPECT_EQ(unit_.ExitCode(process, /*wait=*/true), 0);
    return text;
  };
  unit_.Start(u"\\Windows\\SnapDemo.exe", u"");
  unit_.Advance(3s);
  EXPECT_THAT(message_at_start(), HasSubstr("トリガキーが使用されています。"));
  unit_.Sim("eeprom write 32 20000010");
  // The reset also ends SnapDemo, which would otherwise still hold the trigger and bring up the
  // first message again.
  unit_.Reset();
  EXPECT_EQ(message_at_start(), "スキャナとの接続に失敗しました。");
  unit_.Sim("eeprom write 32 30000000");
  EXPECT_EQ(message_at_start(), "このアプリケーションは、この本体モデルでは、実行できません。");
}

}  // namespace
}  // namespace camera_test
