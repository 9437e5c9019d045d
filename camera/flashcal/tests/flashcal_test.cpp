/*
 * Checks the calibration arithmetic on small frames worked out by hand, then the whole program on
 * a simulated unit. The fixture boots the unit and starts the program, and the tests click through
 * it by control number. Waits advance the unit's time until a condition holds.
 */
#include "camera/flashcal/dark_frames.h"
#include "camera/tests/camera_unit.h"
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"

namespace camera_test {
namespace {

// The progress dialog uses 1002 too, for its status text, so the tests address the button while no
// dialog is open.
constexpr int kCalibrate = 1002;
constexpr int kCancel = 1004;

std::u16string Calibration(std::u16string_view name) {
  return u"\\FlashDisk\\System Settings\\" + std::u16string(name);
}

TEST(DarkFrames, GiveEachBytesDeviationFromItsKind) {
  auto black = flashcal::BlackAccumulator::Create(8);
  black->Add(os::Buffer{120, 10, 130, 20, 124, 30, 130, 250});
  black->Add(os::Buffer{121, 11, 130, 20, 125, 30, 140, 250});
  // The means come from the uncut totals: U gives (241 + 249) / 4 = 122, luminance 621 / 8 = 77.
  const flashcal::BlackFrame result = black->Finish();
  // The means are 122, 77 and 132; 250 - 77 does not fit a signed byte, and wraps.
  EXPECT_THAT(result.deviations, ElementsAre(256 - 2, 256 - 67, 256 - 2, 256 - 57, 2, 256 - 47, 3, 173));
  EXPECT_EQ(result.black_offset, 77);
}

TEST(DarkFrames, GiveASmoothedProfileOfTheColumns) {
  // Two rows of 20 pixels at level 10, with one brighter luminance column and one darker U column in the middle.
  os::Buffer frame(80, 10);
  // Byte 57 is the same column as 17, one row of 40 bytes further down.
  frame[17] = frame[57] = 15;
  frame[20] = frame[60] = 5;
  auto line = flashcal::LineAccumulator::Create(40);
  line->Add(frame);
  // The same frame again changes no mean, as the rows are counted along with the sums.
  line->Add(frame);
  const os::Buffer bytes = line->Finish();

  // The means move to 164 and 152 sixteenths, so the columns deviate by 76 and -72, and the others by -4 and 8.
  EXPECT_THAT(std::vector<int8_t>(bytes.begin(), bytes.end()),
              testing::ElementsAreArray({8,  -4, 0, -4, 8,  -4, 0, -4, 8,  -4, 0, -4, -8, 12, 0, 12, -8, 12, 0, 12,
                                         -8, 12, 0, -4, -8, -4, 0, -4, -8, -4, 0, -4, 8,  -4, 0, -4, 8,  -4, 0, -4}));
}

class FlashCal : public testing::Test {
 protected:
  void SetUp() override {
    // An even picture of luminance 12, from which the zero deviations and the offsets of 12
    // follow.
    unit_.Sim("camera colour 12 128 128");
    unit_.BootQuietly();
  }

  void Start() {
    process_ = unit_.Start(u"\\Windows\\FlashCal.exe", u"");
    ASSERT_TRUE(unit_.AdvanceUntil([&] { return screen_.FindWindow("FlashCal").has_value(); }, 60s, 100ms));
  }

  bool AwaitEndOfRun() const {
    return unit_.AdvanceUntil([&] { return !screen_.FindWindow("Digital Flash Calibration"); }, 60s, 200ms);
  }

  CameraUnit unit_;
  const screen::Driver& screen_ = unit_.screen;
  uint32_t process_ = 0;
};

TEST_F(FlashCal, WritesTheFilesOfBothSizes) {
  Start();
  EXPECT_EQ(screen_.Text(kCalibrate), "Calibration");
  // 140 is even and 16 has its low three bits clear, as the masks 0xFE and 0xF8 demand; 151 and 64
  // are written whole.
  EXPECT_THAT((std::vector{unit_.Register(150), unit_.Register(131), unit_.Register(120), unit_.Register(141)}),
              ElementsAre(140, 151, 16, 64));
  screen_.Click(kCalibrate);
  // The open question holds the run in MayGoOn, so no black file appears in the 20 seconds; No
  // lets the run finish.
  screen_.Click(kCancel);
  unit_.Advance(20s);
  EXPECT_FALSE(os::FileExists(Calibration(u"FlashCal_BlackVga.dat")));
  screen_.Click(ui::kNo);
  ASSERT_TRUE(AwaitEndOfRun());

  // At two bytes a pixel, a VGA frame has 640 x 480 x 2 = 614400 bytes and a row 640 x 2 = 1280.
  EXPECT_TRUE(Contents(Calibration(u"FlashCal_BlackVga.dat")) == os::Buffer(614400));
  EXPECT_TRUE(Contents(Calibration(u"FlashCal_LineVga.dat")) == os::Buffer(1280));
  EXPECT_TRUE(Contents(Calibration(u"FlashCal_BlackQvga.dat")) == os::Buffer(153600));
  EXPECT_TRUE(Contents(Calibration(u"FlashCal_LineQvga.dat")) == os::Buffer(640));
  EXPECT_EQ(os::AsText(Contents(Calibration(u"FlashCal.ini"))), "BlackOffsetVGA=12\r\nBlackOffsetQVGA=12\r\n");
  EXPECT_EQ(screen_.Text(kCalibrate), "Re-Calibration");
  for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
    screen_.Turn(orientation);
    EXPECT_THAT(screen_.Clipped(), IsEmpty());
  }
}

TEST_F(FlashCal, ACancelledOrFailedRunWritesNoOffsets) {
  Start();
  screen_.Click(kCalibrate);
  // The line file is the second of the VGA pair, so the cancel falls between the two sizes.
  ASSERT_TRUE(unit_.AdvanceUntil([] { return os::FileExists(Calibration(u"FlashCal_LineVga.dat")); }, 60s, 100ms));
  screen_.Click(kCancel);
  screen_.Click(ui::kYes);
  ASSERT_TRUE(AwaitEndOfRun());
  EXPECT_FALSE(os::FileExists(Calibration(u"FlashCal_BlackQvga.dat")));

  unit_.Sim("camera fault overrun on");
  screen_.Click(kCalibrate);
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return screen_.MessageText() == "Failed to Capture."; }, 60s, 200ms));
  screen_.Click(ui::kOk);
  ASSERT_TRUE(AwaitEndOfRun());
  // Neither run came as far as FlashCal.ini, which decides the button's text.
  EXPECT_EQ(screen_.Text(kCalibrate), "Calibration");
  EXPECT_TRUE(screen_.Get(kCalibrate).enabled);
}

TEST_F(FlashCal, EndsInOrderDuringARunOrWithoutTheCamera) {
  Start();
  // The first program holds the camera, so the second cannot open it and ends.
  const uint32_t second = unit_.Start(u"\\Windows\\FlashCal.exe", u"");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return screen_.MessageText() == "Failed to open Camera"; }));
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.ExitCode(second, /*wait=*/true), 0);

  screen_.Click(kCalibrate);
  unit_.Advance(300ms);
  // 40002 is the exit command, sent to the main window while the run is going.
  unit_.Run([] { ui::FindWindow(u"FLASHCAL").PostCommand(40002); });
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.ExitCode(process_, /*wait=*/false) != os::kStillRunning; }));
  EXPECT_EQ(unit_.ExitCode(process_, /*wait=*/true), 0);
  // OnDestroy has got past the worker and closed the camera.
  EXPECT_FALSE(unit_.CameraOn());
}

}  // namespace
}  // namespace camera_test
