/*
 * Tests the forwarding library twice: with the device's own camera library, and with a substitute
 * that returns the size it was given, which makes the translation visible. The platform's name is
 * set before each process starts, because the model is settled when the library attaches.
 */
#include "camera/tests/camera_unit.h"
#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace camera_test {
namespace {

void NamePlatform(std::u16string_view name) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", name));
}

TEST(PhotoHal, SharesOneCameraWithThoseWhoLinkItDirectly) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [](auto&) {
    CamImageSettings settings{};
    EXPECT_EQ(CAMOpen(), CAM_ERR_IN_USE);
    EXPECT_EQ(CAMGetImageSettings(&settings), CAM_OK);
    EXPECT_THAT(settings, testing::FieldsAre(75, 1));
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_213X160), CAM_OK);
    EXPECT_EQ(CAMContinuousCapture(u"\\a.bmp", CAM_FILE_BMP, 2, 15), CAM_ERR_UNSUPPORTED);
    EXPECT_EQ(CAMRedrawPreview(), CAM_ERR_UNSUPPORTED);

    EXPECT_EQ(CAMSetSensitivity(5), CAM_OK);
    // Goes round the forwarding library and still reads the 5 set through it.
    EXPECT_EQ(os::Library::Load(u"Camera.dll")->Find<decltype(CAMGetSensitivity)>("CAMGetSensitivity")(), 5);
  });
  // A row of 213 pixels takes 639 bytes, padded to 640; 160 rows and 54 bytes of headers make
  // 102454.
  EXPECT_EQ(Contents(u"\\a.bmp").size(), 102454);
  EXPECT_THAT(unit.Log(), HasSubstr("Excep@K,1,[Camera],\"Open Camera Driver.\",I\r\n"
                                    "Excep@[FSV] CAMOpen double open\r\n"));
}

TEST(PhotoHal, OffersWhatTheModelHas) {
  CameraUnit unit;
  unit.BootQuietly();
  // The first name also holds QM047, but QL463 stands earlier in the table and has no camera.
  for (const auto* without_camera : {u"QL463 QM047", u"VANTO QM025", u"VANTO"}) {
    NamePlatform(without_camera);
    unit.Run([] { EXPECT_EQ(CAMOpen(), CAM_ERR_UNSUPPORTED); });
  }

  NamePlatform(u"QM047 QL458");
  unit.Put(test::TestFile("camera.dll"), u"\\Windows\\camera.dll");
  unit.Run([] {
    EXPECT_EQ(CAMStartPreview(1, 0, 0, 20), 3);
    EXPECT_EQ(CAMSingleCapture(u"", 0, 0), 5);
    EXPECT_EQ(CAMSingleCapture(u"", 0, 70), 0);
    EXPECT_EQ(CAMSingleCapture(u"", 0, 26), 26);
    EXPECT_EQ(CAMRedrawPreview(), 77);
    // The substitute does export this one and would return 77, so the model list refuses it.
    // CAMOpen below fails because the export is missing.
    EXPECT_EQ(CAMIlluminationOn(1), CAM_ERR_UNSUPPORTED);
    EXPECT_EQ(CAMOpen(), CAM_ERR_UNSUPPORTED);
  });
}

}  // namespace
}  // namespace camera_test
