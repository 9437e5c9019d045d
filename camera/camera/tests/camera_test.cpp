#include "camera.h"

#include "camera/tests/camera_unit.h"
#include "platform/files/file_system.h"

namespace camera_test {
namespace {

constexpr os::Path kShading = u"\\FlashDisk\\System Settings\\FlashCal_Shading.dat";

TEST(Camera, SaysSoWhenItIsNotOpen) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.Run([] {
    char16_t name[80];
    uint32_t number = 0;
    EXPECT_EQ(CAMStopPreview(), CAM_ERR_NOT_OPEN);
    EXPECT_EQ(CAMSetFlickerless(1), CAM_ERR_NOT_OPEN);
    EXPECT_EQ(CAMContinuousCaptureEx(nullptr, 0, 0, 0, 0, nullptr), CAM_ERR_NOT_OPEN);
    EXPECT_EQ(CAMGetDriverVersionHW(name, &number, &number, &number), 0);
    EXPECT_EQ(CAMSetPreviewMode(257, 0), CAM_OK);
    EXPECT_EQ(CAMRedrawPreview(), CAM_ERR_PREVIEW_SIZE);
    EXPECT_EQ(CAMClose(), CAM_ERR_NOT_OPEN);
  });
  EXPECT_THAT(unit.Log(), HasSubstr("Excep@[FSV] CAMStopPreview Not Opened\r\n"
                                    "Excep@[FSV] CAMSetetFlickerless Not Opened\r\n"
                                    "Excep@[FSV] CAMSingleCaptureEx Not Opened\r\n"
                                    "Excep@[FSV] SNXGetDriverVersion Not Opened\r\n"
                                    "Excep@K,1,[Camera],\"Close Camera Driver.\",I\r\n"));
}

TEST(Camera, KeepsEachSettingWithinItsRangeUntilTheNextOpen) {
  struct Case {
    std::function<int32_t()> get;
    int32_t (*set)(int32_t);
    int32_t least, at_open, most;
  };
  const auto through = [](int32_t (*get)(int32_t*)) {
    return [get] {
      int32_t value = -99;
      EXPECT_EQ(get(nullptr), CAM_ERR_ARGUMENT);
      EXPECT_EQ(get(&value), CAM_OK);
      return value;
    };
  };
  const Case cases[] = {
      {CAMGetLightMode, CAMSetLightMode, 0, 0, 3},
      {CAMGetDigitalZoom, CAMSetDigitalZoom, 1, 1, 4},
      {CAMGetSensitivity, CAMSetSensitivity, 0, 12, 24},
      {through(CAMGetIris), CAMSetIris, 1, 1, 2},
      {through(CAMGetIllumination), CAMSetIllumination, 0, 100, 100},
      {through(CAMGetFlickerless), CAMSetFlickerless, 0, 1, 2},
      {through(CAMGetImageProcessMode), CAMSetImageProcessMode, 0, 0, 1},
  };
  CameraUnit unit;
  unit.BootQuietly();
  for (int client = 0; client < 2; ++client) {
    unit.WithCamera([&](auto&) {
      for (const Case& setting : cases) {
        EXPECT_EQ(setting.get(), setting.at_open);
        EXPECT_EQ(setting.set(setting.least), CAM_OK);
        EXPECT_EQ(setting.set(setting.most), CAM_OK);
        EXPECT_EQ(setting.set(setting.least - 1), CAM_ERR_ARGUMENT);
        EXPECT_EQ(setting.set(setting.most + 1), CAM_ERR_ARGUMENT);
        EXPECT_EQ(setting.get(), setting.most);
      }
      int32_t flash[4] = {9, 9, 9, 9};
      EXPECT_EQ(CAMGetDigitalFlashMode(&flash[0], &flash[1], &flash[2], &flash[3]), CAM_OK);
      EXPECT_THAT(flash, ElementsAre(1, 4, 1, 0));
      EXPECT_EQ(CAMSetDigitalFlashMode(1, 2, 0, 0), CAM_OK);
      EXPECT_EQ(CAMSetDigitalFlashMode(0, 7, 1, 0), CAM_OK);
      EXPECT_EQ(CAMGetDigitalFlashMode(&flash[0], &flash[1], &flash[2], nullptr), CAM_OK);
      EXPECT_THAT(flash, ElementsAre(0, 2, 0, 0));
    });
  }
}

TEST(Camera, ReportsTheVersionsOfBothLayers) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithCamera([](auto&) {
    char16_t name[80];
    uint32_t version[3] = {};
    EXPECT_EQ(CAMGetDriverVersion(name, &version[0], &version[1], &version[2]), 1);
    EXPECT_TRUE(std::u16string_view(name) == u"FrameSvc.dll");
    EXPECT_THAT(version, ElementsAre(1, 2, 2));
    EXPECT_EQ(CAMGetDriverVersionHW(name, &version[0], &version[1], &version[2]), 1);
    EXPECT_TRUE(std::u16string_view(name) == u"SensorIo.dll");
    EXPECT_THAT(version, ElementsAre(1, 2, 4));
  });
}

TEST(DigitalFlash, BrightensADarkSceneAndRestartsThePreview) {
  CameraUnit unit;
  unit.Show({GreyPicture({640, 480}, [](int x, int y) { return (x / 40 + y / 40) % 2 == 0 ? 30 : 6; })});
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    const int32_t cpu_mode = CpuMode();
    ASSERT_EQ(CAMSetDigitalFlashMode(1, 4, 1, 0), CAM_OK);
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_640X480), CAM_ERR_NO_PREVIEW);
    ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_OK);
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_426X320), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", 2, CAM_SIZE_640X480), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMSingleCapture(u"\\missing\\a.jpg", CAM_FILE_JPEG, CAM_SIZE_320X240), CAM_ERR_FILE);

    ASSERT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_640X480), CAM_OK);
    ASSERT_EQ(CAMSingleCapture(u"\\a.jpg", CAM_FILE_JPEG, CAM_SIZE_320X240), CAM_OK);
    EXPECT_EQ(Contents(u"\\a.bmp").size(), 921654);
    EXPECT_GT(*ReadPicture(u"\\a.bmp").At(20, 20), 100);
    EXPECT_LT(*ReadPicture(u"\\a.bmp").At(60, 20), 50);
    EXPECT_GT(*ReadPicture(u"\\a.jpg").At(10, 10), 100);
    EXPECT_EQ(Contents(kShading).size(), 307200);
    EXPECT_TRUE(unit.FramesFlow());

    os::Buffer colour(320 * 240 * 3);
    ASSERT_EQ(CAMSingleCaptureEx(colour.data(), CAM_SIZE_320X240, CAM_PIXELS_BGR24), CAM_OK);
    EXPECT_GT(colour[(10 * 320 + 10) * 3], 100);
    EXPECT_FALSE(unit.CameraOn());
    EXPECT_EQ(CpuMode(), cpu_mode);
  });
}

TEST(DigitalFlash, FailsWithoutShadingAnywhere) {
  CameraUnit unit;
  ASSERT_TRUE(os::WriteFile(u"\\Windows\\FlashCal_Shading.dat", {}));
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](auto&) {
    ASSERT_EQ(CAMSetDigitalFlashMode(1, 2, 0, 0), CAM_OK);
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_320X240), CAM_ERR_DEVICE);
    EXPECT_FALSE(os::FileExists(u"\\a.bmp"));
    ASSERT_TRUE(os::DeleteFile(u"\\Windows\\FlashCal_Shading.dat"));
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_320X240), CAM_OK);
  });
}

}  // namespace
}  // namespace camera_test
