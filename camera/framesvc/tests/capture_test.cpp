// From the scene, through the registers and the DMA chains, to files and buffers.
#include "camera.h"
#include "camera/tests/camera_unit.h"
#include "platform/files/file_system.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/thread.h"
#include "platform/testing/faults.h"

namespace camera_test {
namespace {

using imaging::Picture;

// Each frame is greyer by 8 than the one before, so that a level tells which frame it was.
void ShowCountingScene(const CameraUnit& unit) {
  // Thirty-two views, from 0 to 248.
  std::vector<Picture> views;
  for (int level = 0; level < 256; level += 8) views.emplace_back(imaging::Size{4, 3}, level);
  unit.Show(views);
}

// The cast takes the difference modulo 256, which carries the count past the end of the scene:
// from 248 to 8 is -240, which becomes 16, or two frames. Distances of 32 frames or more cannot be
// told from shorter ones.
int FramesBetween(uint8_t earlier, uint8_t later) { return static_cast<uint8_t>(later - earlier) / 8; }

// Dark, but for a bright top left quarter.
Picture Quartered() {
  return GreyPicture({8, 6}, [](int x, int y) { return x < 4 && y < 3 ? 200 : 40; });
}

// Probes one point in each quarter, three pixels clear of the dividing lines where these are near,
// so that blurred edges do no harm. In 160 by 120 the bright point is (77, 57), and the dark ones
// are (83, 0), (0, 63) and (159, 119). A picture that is flipped or badly shifted fails.
void ExpectQuartered(const Picture& picture, int tolerance) {
  const auto [width, height] = picture.size;
  const int middle_x = width / 2;
  const int middle_y = height / 2;
  EXPECT_NEAR(*picture.At(middle_x - 3, middle_y - 3), 200, tolerance);
  EXPECT_NEAR(*picture.At(middle_x + 3, 0), 40, tolerance);
  EXPECT_NEAR(*picture.At(0, middle_y + 3), 40, tolerance);
  EXPECT_NEAR(*picture.At(width - 1, height - 1), 40, tolerance);
}

TEST(Still, WritesABmpToTheByteAndAnnouncesItself) {
  CameraUnit unit;
  unit.Sim("camera colour 81 90 240");
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](ClientWindow& window) {
    // The histories are emptied here, so that what is read after the capture comes from the
    // capture alone.
    unit.TakeHistory("wave");
    unit.TakeHistory("touch");
    ASSERT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_213X160), CAM_OK);
    EXPECT_EQ(window.ShutterMessages(), 1);
    EXPECT_THAT(unit.TakeHistory("wave"), ElementsAre(HasSubstr("played")));
    EXPECT_THAT(unit.TakeHistory("touch"), ElementsAre("off", "on"));
    EXPECT_TRUE(unit.FramesFlow());
  });

  os::ByteWriter expected;
  // A row of 213 pixels takes 639 bytes and one of padding, so the file has 54 + 160 * 640 =
  // 102454 bytes. The header fields after the bit depth are all zero.
  expected.U8('B').U8('M').U32(102454).U32(0).U32(54).U32(40).U32(213).U32(160).U16(1).U16(24).Zeros(24);
  for (int y = 0; y < 160; ++y) {
    // Blue, green and red of the simulated colour. As the picture is uniform, the order of the
    // rows goes untested here; the quartered scene of the next test covers it.
    for (int x = 0; x < 213; ++x) expected.U8(15).U8(15).U8(238);
    expected.Zeros(1);
  }
  EXPECT_TRUE(Contents(u"\\a.bmp") == expected.Take());
}

TEST(Still, HoldsTheSceneInEverySizeAndFormat) {
  struct Case {
    int32_t code;
    imaging::Size size;
    size_t bmp_bytes;
  };
  // The sizes include row padding: 426 pixels take 1278 bytes, padded to 1280, and 320 such rows
  // with 54 bytes of headers make 409654.
  const Case cases[] = {{5, {160, 120}, 57654},     {10, {213, 160}, 102454},  {20, {320, 240}, 230454},
                        {30, {426, 320}, 409654},   {40, {640, 480}, 921654},  {50, {800, 600}, 1440054},
                        {60, {1024, 768}, 2359350}, {70, {1160, 870}, 3027654}};
  CameraUnit unit;
  unit.Show({Quartered()});
  unit.BootQuietly();
  // The preview stays at its smallest size throughout, so the stills have to be taken at a size of
  // their own and the preview restored after each.
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    for (const Case& still : cases) {
      SCOPED_TRACE(still.code);
      ASSERT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, still.code), CAM_OK);
      ASSERT_EQ(CAMSingleCapture(u"\\a.jpg", CAM_FILE_JPEG, still.code), CAM_OK);
      EXPECT_EQ(Contents(u"\\a.bmp").size(), still.bmp_bytes);
      EXPECT_EQ(imaging::Inspect(Contents(u"\\a.jpg"))->type, imaging::FileType::kJpeg);
      EXPECT_EQ(ReadPicture(u"\\a.jpg").size, still.size);
      // BMP keeps the levels exactly, while JPEG is lossy and gets some tolerance.
      ExpectQuartered(ReadPicture(u"\\a.bmp"), 0);
      ExpectQuartered(ReadPicture(u"\\a.jpg"), 16);
    }
  });
}

TEST(Still, FollowsTheJpegSettings) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    // Each call overwrites the same file and returns its contents.
    const auto jpeg = [](CamImageSettings settings) {
      EXPECT_EQ(CAMSetImageSettings(&settings), CAM_OK);
      EXPECT_EQ(CAMSingleCapture(u"\\a.jpg", CAM_FILE_JPEG, CAM_SIZE_426X320), CAM_OK);
      return Contents(u"\\a.jpg");
    };
    const auto thumbnail = [](const os::Buffer& file) {
      // The thumbnail sits in a JFIF extension segment: the four letters, a zero byte and a code
      // byte come before the embedded picture, hence the 6. A file without the segment gives an
      // empty size.
      const size_t marker = os::AsText(file).find("JFXX");
      return marker == std::string::npos ? imaging::Size{}
                                         : imaging::Inspect(os::Bytes(file).subspan(marker + 6))->size;
    };
    EXPECT_LT(jpeg({50, 1}).size(), jpeg({95, 1}).size());
    EXPECT_LT(jpeg({95, 2}).size(), jpeg({95, 1}).size());
    EXPECT_EQ(thumbnail(jpeg({75, 3})), (imaging::Size{160, 120}));
    EXPECT_EQ(thumbnail(jpeg({75, 4})), (imaging::Size{320, 240}));
    // Has to stay the last capture, since the colour test below reads the file that it leaves, at
    // the highest quality.
    EXPECT_EQ(thumbnail(jpeg({95, 1})), imaging::Size{});

    // The sixth bar of the test card is red.
    const Picture bars = ReadPicture(u"\\a.jpg");
    // Eight bars over 426 pixels are 53.25 wide each, so the sixth runs from about 266 to 319 and
    // column 292 is near its middle. The range between the two pointers is one pixel: blue, green,
    // red.
    EXPECT_THAT(os::Buffer(bars.At(292, 100), bars.At(293, 100)),
                ElementsAre(testing::Le(4), testing::Le(4), testing::Ge(250)));
  });
}

TEST(Still, LeavesNoHalfWrittenPicture) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    for (const int32_t format : {CAM_FILE_JPEG, CAM_FILE_BMP}) {
      int32_t result = 0;
      // The first function clears the old file, the second captures and the third judges what is
      // left. The result is kept outside them so that the last can see which error came back.
      test::ForEachFailingChange(
          [] { os::DeleteFile(u"\\a").Ignore(); },
          [&] { return (result = CAMSingleCapture(u"\\a", format, CAM_SIZE_160X120)) == CAM_OK; },
          [&](bool written) {
            // The file has to decode if the capture reported success, and must not if it reported
            // a failure.
            EXPECT_EQ(imaging::Decode(Contents(u"\\a")).has_value(), written);
            if (written) return;
            EXPECT_EQ(result, CAM_ERR_FILE);
            // Only a BMP file whose headers failed stays.
            EXPECT_TRUE(!os::FileExists(u"\\a") || (format == CAM_FILE_BMP && Contents(u"\\a").size() < 54));
          });
    }
    EXPECT_TRUE(unit.FramesFlow());
  });
  EXPECT_THAT(unit.Log(),
              HasSubstr("Excep@[FSV] JPGEncodeToFileEx Error\nExcep@K,1,[Camera],\"Error: File write filed."));
}

TEST(Still, GoesOnWithoutAMutexThatAnotherDriverKeeps) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    // Created but not taken, so the first capture finds the mutex free and logs nothing about it.
    const auto mutex = os::Mutex::Create(u"CameraDMAMutex");
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120), CAM_OK);
    EXPECT_THAT(unit.Log(), Not(HasSubstr("Mutex NG")));
    // Taking it without waiting also shows that the driver has let go of it after the first
    // capture.
    ASSERT_TRUE(mutex->Take(0ms));
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120), CAM_OK);
    EXPECT_THAT(unit.Log(), HasSubstr("Excep@[FSV] Battery Mutex NG\r\n"));
  });
}

TEST(Still, ASuspendInItsMiddleCostsAtMostThatPicture) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    // Seven rounds, with delays from 30 to 690 ms, so that the suspend falls at different stages
    // of the capture.
    for (auto delay = 30ms; delay < 800ms; delay += 110ms) {
      const auto sleeper = os::Thread::Start("sleeper", [&] {
        os::Sleep(delay);
        unit.Sim("power suspend");
        os::Sleep(300ms);
        unit.Sim("power wake");
      });
      // Both results are allowed, as the suspend may come before or after the frame is in; what
      // matters is the state afterwards.
      EXPECT_THAT(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120), testing::AnyOf(CAM_OK, CAM_ERR_DEVICE));
      sleeper->Join();
      // Gives the driver time to bring the preview back before the frames are checked.
      os::Sleep(3s);
      EXPECT_TRUE(unit.FramesFlow()) << delay.count();
      EXPECT_FALSE(unit.BusBusy());
    }
  });
}

TEST(Memory, GetsTheFrameAtItsCapturedWidthAndLeavesTheCameraOff) {
  CameraUnit unit;
  unit.Sim("camera colour 81 90 240");
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    // The simulated colour in both layouts, two pixels at a time: four bytes for YUV, with the two
    // luma values second and fourth, and six for 24-bit colour.
    for (const auto& [format, pair] : {std::pair{CAM_PIXELS_YUV422, os::Buffer{90, 81, 240, 81}},
                                       std::pair{CAM_PIXELS_BGR24, os::Buffer{15, 15, 238, 15, 15, 238}}}) {
      os::Buffer expected;
      // The frame is 224 pixels wide although the size is called 213, because a capture to memory
      // keeps the extra columns.
      for (int i = 0; i < 224 * 160 / 2; ++i) expected.insert(expected.end(), pair.begin(), pair.end());
      os::Buffer frame(expected.size());
      // Needed in each round, since the capture before has switched the camera off.
      ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_160X120), CAM_OK);
      EXPECT_EQ(CAMSingleCaptureEx(frame.data(), CAM_SIZE_213X160, format), CAM_OK);
      EXPECT_TRUE(frame == expected);
      EXPECT_FALSE(unit.CameraOn());
    }
    EXPECT_EQ(window.ShutterMessages(), 2);
  });
}

TEST(Memory, BadArgumentsEndThePreviewWhereThoseOfAFileDoNot) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_320X240, [&](ClientWindow& window) {
    // With the backslash this makes 259 characters, the most that a single capture takes.
    const std::u16string longest = u"\\" + std::u16string(258, u'a');
    // Only the path check is of interest, so a failure to create such a file would not matter
    // here.
    EXPECT_NE(CAMSingleCapture(longest.c_str(), CAM_FILE_BMP, CAM_SIZE_160X120), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMSingleCapture((longest + u"a").c_str(), CAM_FILE_BMP, CAM_SIZE_160X120), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMSingleCapture(u"\\a", 2, CAM_SIZE_160X120), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMSingleCapture(u"\\a", CAM_FILE_BMP, CAM_SIZE_384X288), CAM_ERR_ARGUMENT);
    // A series takes shorter paths than a single picture: 258 characters are already too many.
    EXPECT_EQ(CAMContinuousCapture(longest.substr(0, 258).c_str(), CAM_FILE_BMP, 2, 15), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMContinuousCapture(u"\\a", CAM_FILE_BMP, 21, 15), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMContinuousCapture(u"\\a", CAM_FILE_BMP, 2, 10), CAM_ERR_ARGUMENT);
    // Path, count and rate are good here, so the request gets as far as the check of the preview
    // size, which is 320 by 240 instead of 213 by 160.
    EXPECT_EQ(CAMContinuousCapture(u"\\a", CAM_FILE_BMP, 2, 15), CAM_ERR_PREVIEW_SIZE);
    EXPECT_TRUE(unit.FramesFlow());

    os::Buffer frame(640 * 480 * 2);
    CamCaptureInfo info{};
    EXPECT_EQ(CAMSingleCaptureEx(frame.data(), CAM_SIZE_160X120, CAM_PIXELS_LUMA), CAM_ERR_ARGUMENT);
    // Succeeds only because the refusal before it has ended the preview; otherwise the camera
    // would be in use.
    EXPECT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_160X120), CAM_OK);
    // Refused because 640 by 480 is allowed for still exposures only, and still is 0.
    EXPECT_EQ(CAMContinuousCaptureEx(frame.data(), CAM_SIZE_640X480, 0, 1, 0, &info), CAM_ERR_ARGUMENT);
    EXPECT_EQ(CAMStopPreview(), CAM_ERR_NO_PREVIEW);
  });
}

TEST(Memory, FramesForDecodingAreSilentAndFollowEachOther) {
  CameraUnit unit;
  ShowCountingScene(unit);
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](ClientWindow& window) {
    os::Buffer first(384 * 288);
    os::Buffer second(384 * 288);
    ASSERT_EQ(CAMSingleCaptureForDecode(first.data(), CAM_SIZE_384X288, CAM_PIXELS_LUMA, 0), CAM_OK);
    ASSERT_EQ(CAMSingleCaptureForDecode(second.data(), CAM_SIZE_384X288, CAM_PIXELS_LUMA, 1), CAM_OK);
    // The first pixel of one frame is set against the last of the other, so a frame mixed from two
    // moments would upset the count as well.
    EXPECT_EQ(FramesBetween(first.front(), second.back()), 2);
    EXPECT_EQ(window.ShutterMessages(), 0);
    EXPECT_TRUE(unit.CameraOn());
    // The camera stays on after a capture for decoding, but no preview frames arrive.
    EXPECT_FALSE(unit.FramesFlow());
  });
}

TEST(Series, NumbersItsFilesAndKeepsEveryFrameOrEveryThird) {
  CameraUnit unit;
  ShowCountingScene(unit);
  // The dot in the folder's name must not be taken for the start of an extension: the numbers have
  // to go after the p, which has none.
  ASSERT_TRUE(os::CreateFolder(u"\\a.b"));
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](ClientWindow& window) {
    const auto step = [](os::Path first, os::Path second) {
      // Opposite corners of the two pictures, so that a file made of two frames shows up too.
      return FramesBetween(*ReadPicture(first).At(0, 0), *ReadPicture(second).At(212, 159));
    };
    ASSERT_EQ(CAMContinuousCapture(u"\\pic.jpg", CAM_FILE_JPEG, 2, 15), CAM_OK);
    EXPECT_EQ(os::FindFiles(u"\\pic*")->size(), 2);
    EXPECT_EQ(step(u"\\pic01.jpg", u"\\pic02.jpg"), 1);

    ASSERT_EQ(CAMContinuousCapture(u"\\a.b\\p", CAM_FILE_BMP, 20, 5), CAM_OK);
    EXPECT_EQ(os::ListFolder(u"\\a.b")->size(), 20);
    // A rate of 5 keeps one frame of three, and a rate of 15 keeps each one. The step is checked
    // at both ends of the series.
    EXPECT_EQ(step(u"\\a.b\\p01", u"\\a.b\\p02"), 3);
    EXPECT_EQ(step(u"\\a.b\\p19", u"\\a.b\\p20"), 3);

    EXPECT_EQ(CAMContinuousCapture(u"\\missing\\p", CAM_FILE_BMP, 2, 15), CAM_ERR_FILE);
    // The series that could not write its files has announced itself as well.
    EXPECT_EQ(window.ShutterMessages(), 3);
    EXPECT_TRUE(unit.FramesFlow());
  });
  EXPECT_THAT(unit.TakeHistory("camera"), Each(Not(HasSubstr("lost"))));
}

TEST(Burst, GivesDifferentFramesInOrder) {
  struct Case {
    int32_t size, format, count, still;
    std::vector<uint32_t> info;
    int most_frames_apart;
  };
  // The third figure is the bytes in a row: 640 * 2 = 1280, 640 * 3 = 1920 and 320 * 3 = 960.
  // Still exposures may lie up to five frames apart, but the last case has to catch each frame in
  // turn.
  const Case cases[] = {
      {40, CAM_PIXELS_YUV422, 4, 1, {640, 480, 1280, 480, 16, 4}, 5},
      {40, CAM_PIXELS_BGR24, 8, 1, {640, 480, 1920, 480, 24, 8}, 5},
      {20, CAM_PIXELS_BGR24, 8, 0, {320, 240, 960, 240, 24, 8}, 1},
  };
  CameraUnit unit;
  ShowCountingScene(unit);
  unit.BootQuietly();
  for (const Case& burst : cases) {
    unit.WithPreview(CAM_SIZE_213X160, [&](ClientWindow& window) {
      const size_t frame_bytes = burst.info[2] * burst.info[3];
      os::Buffer frames(frame_bytes * burst.count);
      CamCaptureInfo got{};
      ASSERT_EQ(CAMContinuousCaptureEx(frames.data(), burst.size, burst.format, burst.count, burst.still, &got),
                CAM_OK);
      EXPECT_EQ((std::vector{got.width, got.height, got.row_bytes, got.rows, got.bits_per_pixel, got.frame_count}),
                burst.info);
      // Here end is the end of the later frame of each pair, so the first round compares frames
      // one and two.
      for (size_t end = 2 * frame_bytes; end <= frames.size(); end += frame_bytes) {
        // In YUV the second byte of a frame is luma, as is the last one, and in grey 24-bit colour
        // the bytes of a pixel are equal. The two therefore match if the frame comes from one
        // moment.
        EXPECT_EQ(frames[end - frame_bytes + 1], frames[end - 1]);
        const int apart = FramesBetween(frames[end - frame_bytes - 1], frames[end - 1]);
        EXPECT_TRUE(apart >= 1 && apart <= burst.most_frames_apart) << apart;
      }
      EXPECT_EQ(window.ShutterMessages(), 1);
      EXPECT_FALSE(unit.BusBusy());
      // The burst has left the camera off, so there is no preview to stop.
      EXPECT_EQ(CAMStopPreview(), CAM_ERR_NO_PREVIEW);
    });
  }
}

}  // namespace
}  // namespace camera_test
