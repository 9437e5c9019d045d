/*
 * Shows a QR Code to a camera unit, runs the example on it, and checks the exit status, the
 * printed text and the saved picture's size.
 */
#include "camera/tests/camera_unit.h"

namespace camera_test {
namespace {

TEST(CameraExample, TakesAPictureAndReadsTheSymbolInIt) {
  CameraUnit unit;
  unit.ShowQrCode("Shelf 12-B");
  unit.BootQuietly();
  const auto skipping = unit.SkipWaits();
  const test::CommandResult run = test::Handheld(unit, {"exec", EXAMPLE});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "Shelf 12-B\n");
  EXPECT_EQ(ReadPicture(u"\\My Documents\\snapshot.jpg").size, (imaging::Size{640, 480}));
}

}  // namespace
}  // namespace camera_test
