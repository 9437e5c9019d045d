// As an application does it: through SnapHal and PhotoHal, with real symbols.
#include <array>

#include "camera/tests/camera_unit.h"
#include "directdsv.h"
#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/thread.h"
#include "platform/registry/registry.h"
#include "snaphal.h"

namespace camera_test {
namespace {

using testing::FieldsAre;

struct Read {
  int32_t result;
  std::string text;
  std::string letters;  // the code ID and the symbology's
  uint32_t length;
};

template <typename Decode>
Read ReadWith(Decode decode) {
  std::u16string text(4096, u'?');
  std::array<char16_t, 3> letters{u'?', u'?', u'?'};
  uint32_t length = 99;
  const int32_t result = decode(text.data(), &letters[0], &letters[1], &letters[2], &length);
  return {result, result == IMG_OK ? os::ToUtf8(text.c_str()) : "", os::ToUtf8(os::FieldText(letters)), length};
}

Read ReadCamera(uint32_t timeout_ms = 1000, IMGDecodeCallback callback = nullptr) {
  return ReadWith([&](auto... outputs) { return IMGWaitForDecode(timeout_ms, outputs..., callback); });
}

Read ReadImage(const imaging::Picture& picture) {
  return ReadWith([&](auto... outputs) {
    return IMGDecodeImage(picture.pixels.data(), picture.size.width, picture.size.height, 24, outputs...);
  });
}

auto Nothing(int32_t result) { return FieldsAre(result, "", "", 0); }

void EnableEverything() {
  EXPECT_EQ(IMGSetQR(1, 1, 3750) | IMGSetDataMatrix(1, 1, 1500) | IMGSetPDF417(1, 1, 2750), IMG_OK);
}

class Reading : public testing::Test {
 protected:
  void WithImager(const std::function<void(ClientWindow&)>& code) const {
    if (!unit_.IsRunning()) unit_.BootQuietly();
    unit_.WithCamera([&](ClientWindow& window) {
      ASSERT_EQ(IMGConnect(), IMG_OK);
      code(window);
      EXPECT_EQ(IMGDisconnect(), IMG_OK);
    });
  }

  // What the LEDs, the buzzer and the vibrator are asked to do.
  std::array<Lines, 3> Signals(const std::function<void()>& action) const {
    const auto take = [&] {
      return std::array{unit_.TakeHistory("leds"), unit_.TakeHistory("buzzer"), unit_.TakeHistory("vibrator")};
    };
    os::Sleep(5s);
    take();
    action();
    return take();
  }

  imaging::Picture Symbol(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--scale=2", "--whitesp=4", "--vwhitesp=4"});
    return ReadHostPicture(unit_.MakeSymbol(arguments));
  }

  CameraUnit unit_;
};

TEST_F(Reading, ReadsEachEnabledSymbologyFromTheScene) {
  struct Case {
    const char* name;
    const char* letters;
    decltype(IMGSetQR)* set;
  };
  const Case cases[] = {
      {"QRCODE", "sQ", IMGSetQR}, {"DATAMATRIX", "wd", IMGSetDataMatrix}, {"PDF417", "rL", IMGSetPDF417}};
  for (const Case& symbology : cases) {
    SCOPED_TRACE(symbology.name);
    unit_.Sim({"camera", "scene", unit_.MakeSymbol({"-b", symbology.name, "-d", "Lot 4711/a"})});
    WithImager([&](auto&) {
      EnableEverything();
      EXPECT_THAT(ReadCamera(), FieldsAre(IMG_OK, "Lot 4711/a", symbology.letters, 10));
      EXPECT_FALSE(unit_.CameraOn());
      symbology.set(0, 1, 100);
      EXPECT_THAT(ReadCamera(), Nothing(IMG_ERR_NO_DECODE));
    });
  }
}

TEST_F(Reading, SignalsAReadAndOnRequestAFailure) {
  unit_.ShowQrCode("0123456789");
  WithImager([&](auto&) {
    const auto read = [&](int32_t expected) { return Signals([=] { EXPECT_EQ(ReadCamera().result, expected); }); };
    const auto success = Signals([] {
      DSVPlayBuzzer(4, 0, 0);
      DSVSetIndicator(64, 8, 4, 4);
    });
    const auto failure = Signals([] { DSVSetIndicator(128, 8, 4, 4); });
    const auto shaken = Signals([] { DSVPlayVibrator(2, 0, 0, 0); });
    ASSERT_THAT((std::array{success[0], success[1], failure[0], shaken[2]}), Each(Not(IsEmpty())));

    IMGSetQR(1, 10, 10);
    EXPECT_EQ(read(IMG_OK), success);
    IMGSetQR(1, 11, 100);
    EXPECT_THAT(read(IMG_ERR_NO_DECODE), Each(IsEmpty()));
    IMGSetLED(2);
    EXPECT_EQ(read(IMG_ERR_NO_DECODE), failure);

    IMGSetQR(1, 1, 10);
    IMGSetLED(0);
    IMGSetBuzzer(0);
    IMGSetVibrator(1);
    EXPECT_EQ(read(IMG_OK), shaken);
  });
}

TEST_F(Reading, MakesAsManyAttemptsAtAFrameAsTheDeliberationAsks) {
  static int attempts = 0;
  unit_.Sim("camera colour 200 128 128");
  WithImager([&](auto&) {
    EnableEverything();
    for (const auto& [level, per_frame] : {std::pair{0, 1}, {2, 1}, {3, 2}, {4, 3}}) {
      IMGSetDeliberation(level);
      attempts = 0;
      const int frames = unit_.Frames();
      // Six attempts are whole frames at every level.
      const auto count = [](int32_t step) -> int32_t { return step == 1 || ++attempts < 6; };
      EXPECT_THAT(ReadCamera(60'000, count), Nothing(IMG_ERR_STOPPED));
      EXPECT_EQ(unit_.Frames() - frames, 6 / per_frame) << level;
    }
  });
}

TEST_F(Reading, TriesHarderWhenDeliberateAndThenReturnsToNormal) {
  // A fine chessboard of noise, which only smoothing takes out.
  const imaging::Picture symbol = imaging::Resample(Symbol({"-b", "QRCODE", "-d", "noisy"}), {288, 288});
  const imaging::Picture noisy = GreyPicture({384, 288}, [&](int x, int y) {
    return 88 + (x < 288 ? *symbol.At(x, y) : 255) * 80 / 255 + ((x + y) % 2 == 0 ? 80 : -80);
  });
  unit_.Show({noisy});
  WithImager([&](auto&) {
    EnableEverything();
    EXPECT_EQ(ReadCamera().result, IMG_ERR_NO_DECODE);
    IMGSetDeliberation(3);
    EXPECT_EQ(ReadCamera().text, "noisy");
    EXPECT_EQ(ReadImage(noisy).result, IMG_ERR_NO_DECODE);
    IMGSetBlur(2);
    EXPECT_EQ(ReadImage(noisy).text, "noisy");
  });
}

TEST_F(Reading, EveryWayOutSwitchesTheCameraOff) {
  unit_.Sim("camera colour 200 128 128");
  WithImager([&](ClientWindow& window) {
    const auto expect_end = [&](int32_t result, const Read& read) {
      EXPECT_THAT(read, Nothing(result));
      EXPECT_FALSE(unit_.CameraOn()) << result;
    };
    ASSERT_EQ(IMGStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160, 1), IMG_OK);
    const os::Instant start = os::Now();
    expect_end(IMG_ERR_NO_DECODE, ReadCamera(3000));
    EXPECT_NEAR((os::Now() - start) / 1ms, 3080, 80);

    const auto stopper = os::Thread::Start("stopper", [] {
      if (os::Sleep(2s)) IMGStopDecode();
    });
    expect_end(IMG_ERR_STOPPED, ReadCamera(60'000));
    stopper->Join();

    unit_.Sim("camera fault no-vsync on");
    expect_end(IMG_ERR_CAMERA, ReadCamera());
    unit_.Sim("camera fault no-vsync off");

    ASSERT_EQ(IMGSetDecodePreview(1, 0x7FFFFFFF, 0, 0, CAM_SIZE_213X160), IMG_OK);
    expect_end(IMG_ERR_DEVICE, ReadCamera());

    const auto word = os::Mapping::Open(u"Device_Mutex_Name");
    word->bytes()[0] = 0x02;
    expect_end(IMG_ERR_CAMERA_BUSY, ReadCamera());
    EXPECT_EQ(IMGStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160, 0), IMG_ERR_CAMERA_BUSY);
  });
}

TEST_F(Reading, ShowsItsFramesOnRequest) {
  static const CameraUnit* unit = nullptr;
  unit = &unit_;
  unit_.Sim("camera colour 77 128 128");
  WithImager([&](ClientWindow& window) {
    ASSERT_EQ(IMGSetDecodePreview(1, window.Value(), 10, 20, CAM_SIZE_213X160), IMG_OK);
    const auto look = [](int32_t) {
      const screen::Picture shown = unit->screen.Capture();
      EXPECT_THAT((std::array{shown.At(222, 179), shown.At(223, 179)}), ElementsAre(ui::Rgb(77, 77, 77), ui::kWhite));
      return 0;
    };
    EXPECT_EQ(ReadCamera(1000, look).result, IMG_ERR_STOPPED);
    window.CatchUp();
    EXPECT_EQ(unit_.screen.Capture().At(100, 100), ui::kWhite);
  });
}

TEST_F(Reading, DecodesTheCallersImageAsTextOrBytes) {
  const imaging::Picture japanese = Symbol({"-b", "DATAMATRIX", "--eci=26", "-d", "日本語AB"});
  const imaging::Picture kanji = Symbol({"-b", "QRCODE", "-d", "点検"});
  const imaging::Picture inverse = Symbol({"-b", "QRCODE", "--reverse", "-d", "light on dark"});
  WithImager([&](auto&) {
    EnableEverything();
    EXPECT_THAT(ReadImage(japanese), FieldsAre(IMG_OK, "日本語AB", "wd", 5));
    EXPECT_THAT(ReadImage(kanji), FieldsAre(IMG_OK, "点検", "sQ", 2));

    uint8_t bytes[5] = {};
    char16_t letter = 0;
    uint32_t length = 0;
    IMGSetFreedBackDecodeImage(1, 0, 1, 0, 0, 0);
    EXPECT_EQ(IMGDecodeImageRaw(kanji.pixels.data(), kanji.size.width, kanji.size.height, 24, bytes, &letter, &letter,
                                &letter, &length),
              IMG_OK);
    EXPECT_THAT(bytes, ElementsAre(0x93, 0x5F, 0x8C, 0x9F, 0));
    EXPECT_EQ(length, 4);
    IMGImageRecord record{};
    EXPECT_EQ(IMGGetFreeBackTestsResult(&record), IMG_OK);
    EXPECT_THAT(record.feedback, ElementsAre(16, 0, 100, 0, 0, 0));

    EXPECT_EQ(ReadImage(inverse).text, "light on dark");
    IMGSetBrightnessInverse(0);
    EXPECT_THAT(ReadImage(inverse), Nothing(IMG_ERR_NO_DECODE));

    for (const auto [width, height, bits, result] : {std::array{0, 1, 8, 2},
                                                     {1, -1, 8, 2},
                                                     {1, 1, 0, 2},
                                                     {65536, 65536, 8, 2},
                                                     {40000, 40000, 32, 2},
                                                     {1, 1, 16, 3}}) {
      EXPECT_EQ(IMGDecodeImageRaw(bytes, width, height, bits, bytes, &letter, &letter, &letter, &length), result);
    }
  });
}

TEST_F(Reading, ReadsOnlyWhatTheUnitIsLicensedFor) {
  unit_.Sim("eeprom write 18 00000060");
  WithImager([&](auto&) {
    EXPECT_EQ(IMGSetQR(1, 1, 10), IMG_ERR_NOT_AVAILABLE);
    EXPECT_EQ(IMGSetDataMatrix(1, 5, 5), IMG_OK);
    EXPECT_EQ(IMGSetDataMatrix(1, 6, 5), IMG_ERR_ARGUMENT);
    EXPECT_EQ(IMGSetDataMatrix(1, 1, 1501), IMG_ERR_ARGUMENT);
    unit_.Sim("eeprom fail on");
    EXPECT_EQ(IMGSetDataMatrix(1, 5, 5), IMG_ERR_DEVICE);
  });
  unit_.Run([&] {
    EXPECT_EQ(IMGInit(), IMG_ERR_DECODER);
    unit_.Sim("eeprom fail off");
    unit_.Sim("eeprom write 18 0000001F");
    EXPECT_EQ(IMGInit(), IMG_ERR_NOT_AVAILABLE);
  });
}

TEST_F(Reading, StartsOnceAndStaysUninitialisedAfterAFailure) {
  constexpr auto kNormal = os::LocalMachine(u"Drivers\\VANTO\\CodeSnapCE\\Normal");
  ASSERT_TRUE(os::WriteDword(kNormal, u"Contrast", 256));
  unit_.BootQuietly();
  unit_.Run([&] {
    int32_t value = 0;
    EXPECT_EQ(IMGInit(), IMG_ERR_DECODER);
    EXPECT_EQ(IMGGetLED(&value), IMG_ERR_NOT_INITIALISED);
    EXPECT_EQ(ReadCamera().result, IMG_ERR_NOT_INITIALISED);
    ASSERT_TRUE(os::WriteDword(kNormal, u"Contrast", 77));
    EXPECT_EQ(IMGInit(), IMG_OK);
    EXPECT_EQ(IMGInit(), IMG_ERR_IN_USE);
    EXPECT_EQ(IMGGetContrast(&value), IMG_OK);
    EXPECT_EQ(value, 77);
    EXPECT_EQ(ReadCamera().result, IMG_ERR_CAMERA);
  });
  EXPECT_EQ(os::ReadDword(kNormal, u"Blur"), UINT32_MAX);
  EXPECT_EQ(os::ReadDword(os::LocalMachine(u"Drivers\\VANTO\\CodeSnapCE\\VeryDeliberate"), u"MissingPatterns"), 1);

  const test::Process holder = unit_.Start([] {
    IMGInit();
    os::Sleep(os::kForever);
  });
  unit_.Settle();
  unit_.Run([] { EXPECT_EQ(IMGInit(), IMG_ERR_IN_USE); });
}

TEST_F(Reading, KeepsEachSettingWithinItsRangeAndInItsFile) {
  struct Case {
    int32_t (*get)(int32_t*);
    int32_t (*set)(int32_t);
    int32_t least, at_start, most;
  };
  const Case cases[] = {
      {IMGGetLED, IMGSetLED, 0, 1, 2},
      {IMGGetBuzzer, IMGSetBuzzer, 0, 1, 1},
      {IMGGetVibrator, IMGSetVibrator, 0, 0, 1},
      {IMGGetDeliberation, IMGSetDeliberation, 0, 2, 4},
      {IMGGetContrast, IMGSetContrast, 0, 30, 255},
      {IMGGetBlur, IMGSetBlur, -2, -1, 2},
      {IMGGetSpill, IMGSetSpill, -10, 0, 10},
      {IMGGetQrMissingPatterns, IMGSetQrMissingPatterns, 0, 0, 1},
      {IMGGetQrNoFormatInfo, IMGSetQrNoFormatInfo, 0, 0, 1},
      {IMGGetCheckQrPadding, IMGSetCheckQrPadding, 0, 0, 1},
  };
  WithImager([&](auto&) {
    const auto value_of = [](int32_t (*get)(int32_t*)) {
      int32_t value = -99;
      EXPECT_EQ(get(&value), IMG_OK);
      return value;
    };
    ASSERT_EQ(IMGSaveConfigFile(u"\\a.ini"), IMG_OK);
    for (const Case& setting : cases) {
      EXPECT_EQ(value_of(setting.get), setting.at_start);
      EXPECT_THAT((std::array{setting.set(setting.least), setting.set(setting.most), setting.set(setting.least - 1),
                              setting.set(setting.most + 1), setting.get(nullptr)}),
                  ElementsAre(0, 0, 2, 2, 2));
      EXPECT_EQ(value_of(setting.get), setting.most);
    }
    EXPECT_EQ(IMGLoadConfigFile(u"\\a.ini"), IMG_OK);
    EXPECT_EQ(value_of(IMGGetDeliberation), 2);
    EXPECT_EQ(IMGLoadConfigFile(u""), IMG_ERR_ARGUMENT);
    EXPECT_EQ(IMGLoadConfigFile(u"\\missing.ini"), IMG_ERR_FILE);
    EXPECT_EQ(IMGSaveConfigFile(u"\\missing\\a.ini"), IMG_ERR_FILE);

    int32_t f[6] = {};
    IMGSetFreedBackWaitForDecode(7, 0, 0, 1, 0, -1);
    IMGGetFreedBackWaitForDecode(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    EXPECT_THAT(f, ElementsAre(1, 0, 0, 8, 0, 32));
  });
}

}  // namespace
}  // namespace camera_test
