#include "pixelpipe.h"

#include "camera/tests/camera_unit.h"
#include "lumastack.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"

namespace camera_test {
namespace {

constexpr auto kKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\PixelPipe");
constexpr auto kCurveKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\PixelPipe\\UVGammaParam");

os::Buffer Pattern(size_t size, int stride, int range, int base) {
  os::Buffer bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(base + i * stride / 16 % range);
  return bytes;
}

// One dim frame, and the calibration that is expected to be applied to it.
struct Merge {
  uint32_t width;
  uint8_t black_offset;
  os::Buffer black = {};
  os::Buffer line = {};

  uint32_t height() const { return width * 3 / 4; }

  os::Buffer Frame() const {
    os::Buffer frame = Pattern(width * height() * 2, 1, 41, 20);
    for (size_t i = 0; i < frame.size(); i += 2) frame[i] += 88;
    return frame;
  }

  os::Buffer ByPixelPipe() const {
    const CamCaptureInfo info{width, height(), width * 2, height(), 16, 1, 100, {17, 96}, {1.25F, 1.5F}};
    os::Buffer out(Frame().size());
    EXPECT_EQ(IPLDigitalFlash(out.data(), Frame().data(), 0, &info), IPL_OK);
    return out;
  }

  os::Buffer ByHand(const os::Buffer& shading) const {
    os::Buffer black_copy = black;
    os::Buffer line_copy = line;
    EnhanceParams params{.Width = static_cast<uint16_t>(width),
                         .Height = static_cast<uint16_t>(height()),
                         .FrameCount = 1,
                         .SensorGainA = 17,
                         .SensorGainB = 96,
                         .ColorGainA = 1.25F,
                         .ColorGainB = 1.5F,
                         .BlackData = reinterpret_cast<int8_t*>(black_copy.data()),
                         .ShadingData = shading.data(),
                         .BlackParam = 128,
                         .BlackOffset = black_offset,
                         .BlackMinimum = 0.1F,
                         .ShadParam = 64,
                         .HistMinimum = 1.0F,
                         .HistMax = 2.5F,
                         .StretchType = 1,
                         .LineData = reinterpret_cast<int8_t*>(line_copy.data()),
                         .LineParam = 128};
    os::Buffer out(Frame().size());
    EXPECT_EQ(LumaStack(&params, Frame().data(), out.data()), 1);
    return out;
  }
};

TEST(PixelPipe, HandsOverTheTuningAndTheCalibrationOfEachSize) {
  const os::Buffer shading = Pattern(307200, 1, 60, 0);
  const os::Buffer black = Pattern(153600, 23, 5, 0);
  const os::Buffer line = Pattern(1280, 40, 50, 0);
  CameraUnit unit;
  ASSERT_TRUE(os::WriteString(kKey, u"CalibDir", u"\\Cal\\") && os::WriteDword(kKey, u"BlackOffset", 3) &&
              os::WriteDword(kKey, u"ShadParam", 0x140) && os::WriteString(kKey, u"HistMax", u"2.5"));
  ASSERT_TRUE(os::CreateFolder(u"\\Cal") && os::WriteFile(u"\\Cal\\FlashCal_Shading.dat", shading) &&
              os::WriteFile(u"\\Cal\\FlashCal_BlackVga.dat", os::Buffer(614399, 9)) &&
              os::WriteFile(u"\\Cal\\FlashCal_BlackQvga.dat", black) &&
              os::WriteFile(u"\\Cal\\FlashCal_LineVga.dat", line));
  const std::string ini = std::string(40, 'k') + "=123456789012\r\nBlackOffsetQVGA=7\r\n";
  ASSERT_TRUE(os::WriteFile(u"\\Cal\\FlashCal.ini", os::TextBytes(ini)));
  unit.BootQuietly();

  unit.Run([&] {
    ASSERT_EQ(IPLInit(), IPL_OK);
    // The same size twice shows that the data are not scaled twice; the offset outlasts its size.
    for (const Merge& merge : {Merge{640, 3, {}, line}, Merge{640, 3, {}, line}, Merge{320, 7, black},
                               Merge{320, 7, black}, Merge{640, 7, {}, line}}) {
      EXPECT_TRUE(merge.ByPixelPipe() == merge.ByHand(shading)) << merge.width << " " << int{merge.black_offset};
    }
  });
}

TEST(PixelPipe, CompletesTheRegistryAndChecksItsArguments) {
  CameraUnit unit;
  ASSERT_TRUE(os::WriteDword(kKey, u"GammaParam", 2));
  unit.BootQuietly();
  unit.Run([] {
    uint8_t pixels[4] = {};
    const CamCaptureInfo odd_size{.width = 224, .height = 160, .frame_count = 1};
    EXPECT_EQ(IPLDigitalFlash(pixels, pixels, 1, &odd_size), IPL_ERR_ARGUMENT);
    EXPECT_EQ(IPLDigitalFlash(pixels, pixels, 0, &odd_size), IPL_ERR_NOT_INITIALISED);
    EXPECT_EQ(IPLInit(), IPL_OK);
    EXPECT_EQ(IPLInit(), IPL_ERR_INITIALISED);
    EXPECT_EQ(IPLDigitalFlash(pixels, pixels, 0, &odd_size), IPL_ERR_ARGUMENT);
    const CamCaptureInfo no_frames{.width = 320, .height = 240};
    EXPECT_EQ(IPLDigitalFlash(pixels, pixels, 0, &no_frames), IPL_ERR_ENHANCEMENT);
  });

  EXPECT_EQ(os::RegistryKey::Open(kKey)->ValueNames()->size(), 18);
  EXPECT_EQ(os::RegistryKey::Open(kCurveKey)->ValueNames()->size(), 26);
  EXPECT_EQ(os::ReadString(kKey, u"GammaParam"), u"0.000000");
  EXPECT_EQ(os::ReadString(kKey, u"BlackMinimum"), u"0.100000");
  EXPECT_EQ(os::ReadString(kKey, u"CalibDir"), u"\\FlashDisk\\System Settings\\");
  EXPECT_EQ(os::ReadDword(kCurveKey, u"UVGpM5"), static_cast<uint32_t>(-110));
  EXPECT_EQ(os::ReadString(kCurveKey, u"UVGsP2"), u"2.500000");
}

TEST(PixelPipe, ConvertsWithClampingAndWritesEveryRowOfAnOddHeight) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.Run([] {
    const uint8_t yuv[] = {128, 100, 128, 0, 255, 250, 0, 10};
    uint8_t bgr[12] = {};
    EXPECT_EQ(IPLConvertYUVtoRGB888(bgr, yuv, 2, 2), IPL_OK);
    EXPECT_THAT(bgr, ElementsAre(100, 100, 100, 0, 0, 0, 255, 255, 71, 235, 58, 0));

    auto file = os::File::Open(u"\\a.bmp", os::Access::kWrite, os::Creation::kCreateNew);
    EXPECT_EQ(IPLMakeBmpFile(&*file, bgr, 1, 1, 3, 3, 3), IPL_OK);
  });
  const os::Buffer file = Contents(u"\\a.bmp");
  ASSERT_EQ(file.size(), 66);
  EXPECT_EQ(file[2], 66);
  EXPECT_THAT(os::Buffer(file.begin() + 54, file.end()), ElementsAre(255, 255, 71, 0, 0, 0, 0, 0, 100, 100, 100, 0));
}

}  // namespace
}  // namespace camera_test
