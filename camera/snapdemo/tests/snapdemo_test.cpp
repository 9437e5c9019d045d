/*
 * Drives SnapDemo on a simulated unit through one session: two reads, the light keys, a turn to
 * landscape and the exit. The steps build on each other, since the text read first is still
 * expected in the field later.
 */
#include "camera/tests/camera_unit.h"
#include "platform/registry/registry.h"

namespace camera_test {
namespace {

TEST(SnapDemo, ShowsWhatItReadsAndSwitchesTheLightByKey) {
  CameraUnit unit;
  const screen::Driver& screen = unit.screen;
  const auto pull = [&] {
    screen.KeyDown("F21");
    unit.Advance(2s);
    screen.WithoutWaiting().KeyUp("F21");
    unit.Advance(3s);
    return Lines{screen.Text(2001), screen.Text(2002), screen.Text(2003)};
  };
  unit.ShowQrCode("0123456789");
  unit.BootQuietly();
  const uint32_t process = unit.Start(u"\\Windows\\SnapDemo.exe", u"");
  unit.Advance(3s);
  EXPECT_EQ(unit.Run(u"\\Windows\\SnapDemo.exe", u""), 0);

  EXPECT_THAT(pull(), ElementsAre("0123456789", "QR Code", "10"));
  unit.Sim("camera colour 200 128 128");
  EXPECT_THAT(pull(), ElementsAre("0123456789", "QR Code", "10"));
  // The portrait preview starts at (15, 26) with a border of 1 pixel, so (16, 27) is its first
  // inner pixel.
  EXPECT_EQ(screen.Capture().At(16 + 87, 27 + 53), ui::Rgb(255, 0, 0));
  EXPECT_EQ(unit.Sim("camera illumination"), "1000");

  // Puts the focus in the text field, where an unclaimed "2" would show up as typed text.
  screen.Click(2001);
  screen.Key("2");
  EXPECT_EQ(screen.Text(2001), "0123456789");
  EXPECT_EQ(unit.Sim("camera illumination"), "off");
  EXPECT_EQ(os::ReadDword(os::CurrentUser(u"Software\\VANTO\\Imager"), u"IlluminationOn"), 0);

  screen.Key("1");
  EXPECT_EQ(unit.Sim("camera illumination"), "1000");

  screen.Turn(ui::Orientation::kLandscape);
  EXPECT_THAT(screen.Clipped(), IsEmpty());
  const size_t logged = unit.Log().size();
  screen.Click("終了");
  ASSERT_TRUE(unit.AdvanceUntil([&] { return unit.ExitCode(process, /*wait=*/false) == 0; }));
  EXPECT_FALSE(unit.CameraOn());
  // The program itself puts the light out, before it lets the camera go.
  const std::string end = unit.Log().substr(logged);
  const size_t closed = end.find("[Camera],\"Close Camera Driver.\"");
  // Needed before the comparison: npos is the largest value, so a missing close line would let it
  // pass.
  ASSERT_NE(closed, std::string::npos);
  EXPECT_LT(end.find("[Camera],\"Illumination. (0,"), closed);
}

}  // namespace
}  // namespace camera_test
