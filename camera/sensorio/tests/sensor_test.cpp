// The hardware layer, driven through the camera library and watched at the simulated chips.
#include "camera.h"
#include "camera/tests/camera_unit.h"
#include "platform/devices/hardware.h"
#include "platform/files/file.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"
#include "platform/registry/registry.h"
#include "sensorio.h"

namespace camera_test {
namespace {

// The key below which OpenTable finds its tables, with the last backslash so that a table's name
// can follow.
const std::u16string kModuleKey = u"Drivers\\VANTO\\Camera\\SensorIo\\QRV48126M\\";

TEST(Sensor, StartsWithItsListAndRescalesItsTiming) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [](auto&) {});

  const Lines history = unit.TakeHistory("camera");
  ASSERT_GT(history.size(), 75);
  EXPECT_THAT(Lines(history.begin(), history.begin() + 3), ElementsAre("power on", "write 237=166", "write 245=17"));
  // Entry 0 is the power-on and 1 to 63 are the start-up list, so this range begins with that
  // list's last write. Seven writes of the calibration follow, then the four of the final list. A
  // line of 216 rescaled by 26/27 is 208, stored as 104 in register 142 and 0 in 244.
  EXPECT_THAT(
      Lines(history.begin() + 63, history.begin() + 75),
      ElementsAre("write 215=255", "write 142=104", "write 145=26", "write 146=52", "write 147=0", "write 148=128",
                  "write 149=138", "write 244=0", "write 212=48", "write 214=43", "write 215=129", "write 7=0"));
  EXPECT_EQ(history.back(), "power off");
  EXPECT_THAT(history, Each(Not(HasSubstr("lost"))));
}

TEST(Sensor, TakesSettingsAtOnceOrAtTheNextPowerOn) {
  CameraUnit unit;
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(kModuleKey + u"Sensitivity"), u"S003", 0x177));
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(kModuleKey + u"LightMode"), u"LMFlu_MNRGIN", 33));
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(kModuleKey + u"LightMode"), u"LMFlu_MNBGIN", 44));
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    EXPECT_EQ(CAMSetSensitivity(3), CAM_OK);
    EXPECT_EQ(CAMSetFlickerless(2), CAM_OK);
    EXPECT_THAT(unit.TakeHistory("camera"), IsEmpty());
    ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_160X120), CAM_OK);
    EXPECT_EQ(unit.Register(122), 0x77);
    EXPECT_EQ(unit.Register(120) & 0x40, 0x40);
    // The final list leaves 0 here, so 0x80 shows that the first iris was set after the start-up.
    EXPECT_EQ(unit.Register(7), 0x80);

    unit.TakeHistory("camera");
    EXPECT_EQ(CAMSetLightMode(2), CAM_OK);
    EXPECT_EQ(CAMSetLightMode(0), CAM_OK);
    EXPECT_EQ(CAMSetIris(2), CAM_OK);
    EXPECT_EQ(CAMSetFlickerless(0), CAM_OK);
    // Light mode 2 takes the second table entry, red 33 and blue 44, and then fixes the balance;
    // mode 0 goes back to the automatic one. The second iris is 0x10, or 16, and register 120
    // falls back to 23 without the flicker bit.
    EXPECT_THAT(unit.TakeHistory("camera"), ElementsAre("write 174=33", "write 175=44", "write 150=140",
                                                        "write 150=141", "write 7=16", "write 120=23"));
    EXPECT_TRUE(unit.FramesFlow());

    uint8_t value = 0;
    EXPECT_EQ(CAMWriteCameraRegister(1, 200, 99), CAM_OK);
    EXPECT_EQ(CAMReadCameraRegister(1, 200, &value), CAM_OK);
    EXPECT_EQ(value, 99);
  });
}

TEST(Sensor, NamesTheWaitAtWhichTheBusStalled) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    // Each stall comes one byte later: with none sent it hits the address, after one the register
    // number, after two the data.
    const char* const write_lines[] = {"Write Timeout 2 add[200] data[7]\r\n", "Write Timeout 3 add[200] data[7]\r\n",
                                       "Write Timeout 4 add[200] data[7]\r\n"};
    // A read sends the write address, the register number and the read address, then receives one
    // byte, so its four stalls fall at waits 3, 4, 8 and 9.
    const char* const read_lines[] = {"Read Timeout 3 add[200]\r\n", "Read Timeout 4 add[200]\r\n",
                                      "Read Timeout 8 add[200]\r\n", "Read Timeout 9 add[200]\r\n"};
    // Returns only what the stalled access and its repeat have logged. The repeat must succeed,
    // which shows that the reset left the bus usable.
    const auto stalled = [&](size_t bytes, const std::function<int32_t()>& access) {
      const size_t logged = unit.Log().size();
      unit.Sim("camera stall-after " + std::to_string(bytes));
      EXPECT_EQ(access(), CAM_ERR_DEVICE);
      unit.Sim("camera fault i2c-stall off");
      EXPECT_EQ(access(), CAM_OK);
      return unit.Log().substr(logged);
    };
    uint8_t value = 0;
    for (size_t i = 0; i < std::size(write_lines); ++i) {
      EXPECT_THAT(stalled(i, [] { return CAMWriteCameraRegister(1, 200, 7); }), HasSubstr(write_lines[i]));
    }
    for (size_t i = 0; i < std::size(read_lines); ++i) {
      EXPECT_THAT(stalled(i, [&] { return CAMReadCameraRegister(1, 200, &value); }), HasSubstr(read_lines[i]));
    }

    unit.Sim("camera fault i2c-stall on");
    EXPECT_EQ(CAMSetSensitivity(20), CAM_ERR_DEVICE);
    // A level that could not be written is not taken over: 20 fails and 12 stays.
    EXPECT_EQ(CAMGetSensitivity(), 12);
  });
}

TEST(Sensor, SharesTheExposureAmongTheFramesOfAFlashBurst) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](auto&) {
    // 0x07 and 0xD0 make 2000, and 8 in register 247 adds 65536. The codes 160 and 224 decode to
    // gains of 1.5 and 3.0.
    for (const char* reading : {"243 0xD0", "244 0x07", "247 8", "254 160", "255 224"}) {
      unit.Sim(std::string("camera register ") + reading);
    }
    ASSERT_EQ(CAMSetImageProcessMode(1), CAM_OK);
    os::Buffer frames(320 * 240 * 2 * 4);
    CamCaptureInfo info{};
    ASSERT_EQ(CAMContinuousCaptureEx(frames.data(), CAM_SIZE_320X240, CAM_PIXELS_YUV422, 4, 1, &info), CAM_OK);

    // The 2000 is halved to 1000, written as 232 and 3. Four frames release the shutter with 3 <<
    // 4 | 8, or 56, and closing it clears the 8 and leaves 48. The order is not checked.
    EXPECT_THAT(unit.TakeHistory("camera"),
                testing::IsSupersetOf({"write 131=232", "write 132=3", "write 8=56", "write 8=48"}));
    EXPECT_EQ(info.exposure_time, (65536 + 2000) * 1374 / 208);
    EXPECT_THAT(info.sensor_gain, ElementsAre(17, 64));
    EXPECT_THAT(info.colour_gain, ElementsAre(1.5F, 3.0F));
  });
}

TEST(Illumination, FollowsLevelAndSwitchAndGoesOutWithItsClient) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithCamera([&](auto&) {
    // A level alone lights nothing; the switch must be on too. The lit readings here lie on 250 +
    // 7.5 * level, with 625 at 50 and 280 at 4, while level 0 is off.
    EXPECT_EQ(CAMSetIllumination(50), CAM_OK);
    EXPECT_EQ(unit.Sim("camera illumination"), "off");
    EXPECT_EQ(CAMIlluminationOn(1), CAM_OK);
    EXPECT_EQ(unit.Sim("camera illumination"), "625");
    EXPECT_EQ(CAMSetIllumination(0), CAM_OK);
    EXPECT_EQ(unit.Sim("camera illumination"), "off");
    EXPECT_EQ(CAMSetIllumination(4), CAM_OK);
    EXPECT_EQ(unit.Sim("camera illumination"), "280");
  });
  EXPECT_EQ(unit.Sim("camera illumination"), "off");
  EXPECT_THAT(unit.Log(), HasSubstr("Excep@K,1,[Camera],\"Illumination. (1,  50%)\",I\r\n"));

  unit.WithCamera([&](auto&) {
    // The new client sets no level and does not inherit the last one, which gave 280.
    CAMIlluminationOn(1);
    EXPECT_EQ(unit.Sim("camera illumination"), "1000");
  });
}

TEST(Reception, StretchesTheMiddleRowsAtTheHighestZooms) {
  CameraUnit unit;
  // Neighbouring rows are 37 grey steps apart, modulo 256, so that a row taken from the wrong
  // place is noticed.
  unit.Show({GreyPicture({640, 480}, [](int x, int y) { return (x * 5 + y * 37) % 256; })});
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_426X320, [&](auto&) {
    ASSERT_EQ(CAMSetDigitalZoom(3), CAM_OK);
    ASSERT_TRUE(unit.FramesFlow());
    // Four buffers of 320 rows of 864 bytes, which makes 276480 bytes each.
    const auto memory = os::Region::Map(0xA3BC1000 + 8192, 4 * 276480);
    const auto row = [&](size_t buffer, size_t y) {
      const os::Bytes bytes = memory->memory().subspan(buffer * 276480 + y * 864, 864);
      return os::Buffer(bytes.begin(), bytes.end());
    };
    ASSERT_NE(row(0, 14), row(0, 13));
    // Buffers 2 and 3 hold the stretched pictures of 0 and 1. Rows 14 to 303, 290 in all, are
    // spread over 320, of which the first and the last are checked.
    for (const size_t buffer : {0, 1}) {
      EXPECT_EQ(row(buffer + 2, 0), row(buffer, 14));
      EXPECT_EQ(row(buffer + 2, 319), row(buffer, 303));
    }
  });
}

TEST(Reception, HoldsTheBusForCapturesOnly) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](auto&) {
    const auto page = os::Region::Map(0xBAB98000, 8172);
    const auto busy_ms = [&](const std::function<void()>& action) {
      int busy = 0;
      // Samples about once a millisecond, so the count is roughly the time in milliseconds. Cancel
      // ends the loop through the sleep's result, and busy is read only after Join.
      auto sampler = os::Thread::Start("sampler", [&] {
        while (os::Sleep(1ms)) busy += page->Read(os::Register32{7916}) != 0;
      });
      action();
      sampler->Cancel();
      sampler->Join();
      EXPECT_FALSE(unit.BusBusy());
      return busy;
    };
    EXPECT_EQ(busy_ms([] { os::Sleep(500ms); }), 0);
    EXPECT_NEAR(busy_ms([] { CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120); }), 66, 3);
    EXPECT_NEAR(busy_ms([] { CAMContinuousCapture(u"\\a.bmp", CAM_FILE_BMP, 3, 15); }), 200, 4);
  });
}

TEST(Reception, GetsOverOverrunsAndDmaErrors) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](auto&) {
    // Both faults must end alike: the captures fail, the bus is let go, the shutter's release bit
    // is clear, and frames flow again once the fault is lifted.
    for (const std::string fault : {"camera fault overrun ", "camera fault dma-error "}) {
      unit.Sim(fault + "on");
      EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120), CAM_ERR_DEVICE);
      EXPECT_FALSE(unit.BusBusy());
      EXPECT_EQ(unit.Register(8) & 8, 0);
      EXPECT_EQ(CAMContinuousCapture(u"\\a.bmp", CAM_FILE_BMP, 2, 15), CAM_ERR_DEVICE);
      EXPECT_FALSE(unit.BusBusy());
      unit.Sim(fault + "off");
      EXPECT_TRUE(unit.FramesFlow());
    }
    EXPECT_THAT(Contents(u"\\a.bmp"), IsEmpty());
    EXPECT_EQ(CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120), CAM_OK);
  });
  for (const char* line :
       {"Excep@[SNX] ReceiveImageThread SingleCapture error stop!!\r\n",
        "Excep@[SNX] FIFO overrun (CISR=00000001, DCSR=00000008)\r\n", "\"Error: Image capture failed.\",E\r\n",
        "ContinuousCapture Receive Image Data Timeout\n"}) {
    EXPECT_THAT(unit.Log(), HasSubstr(line));
  }
}

TEST(Reception, GivesUpOnASensorThatFallsSilentAtAnyMomentOfAStill) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_160X120, [&](ClientWindow& window) {
    // Twelve delays from 0 to 660 ms move the fault through the still. The capture's result is not
    // checked, since a late fault may miss it; what counts is that the call returns, the bus is
    // free and the preview can restart.
    for (auto delay = 0ms; delay < 700ms; delay += 60ms) {
      const auto saboteur = os::Thread::Start("saboteur", [&] {
        if (os::Sleep(delay)) unit.Sim("camera fault no-vsync on");
      });
      CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120);
      // Without this the fault could still be switched on after it was lifted below.
      saboteur->Join();
      EXPECT_FALSE(unit.BusBusy()) << delay.count();
      unit.Sim("camera fault no-vsync off");
      EXPECT_EQ(CAMStopPreview(), CAM_OK);
      ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_160X120), CAM_OK) << delay.count();
    }
  });
}

TEST(Tables, AMissingValueIsNamedAndKeepsTheDriverFromLoading) {
  struct Case {
    std::u16string key;
    std::u16string_view value;
    const char* line;
  };
  // Deleted values are not put back, so each case must fail earlier in the loading than those
  // before it. H_ST is record 3, so H_ST2 of StillSize5 is reported as 5 3 2; LMFlu is the second
  // mode, so its blue is 4.
  const Case cases[] = {
      {u"ImageSetDF", u"STL_EXPTIME08", "DF ExpTime error"},
      {u"CropSize3", u"ADDRESS6", "Decode Table Address error 3 6"},
      {u"StillSize5", u"H_ST2", "Still Table Data error 5 3 2"},
      {u"LightMode", u"LMFlu_MNBGIN", "LightMode Data Table error 4"},
  };
  CameraUnit unit;
  unit.BootQuietly();
  // From the last table to the first, since the first failure ends the loading.
  for (const Case& missing : cases) {
    ASSERT_TRUE(os::DeleteValue(os::LocalMachine(kModuleKey + missing.key), missing.value));
    unit.Reset();
    EXPECT_THAT(unit.Log(), HasSubstr(std::string("Excep@[SNX] GetCameraRegistry ") + missing.line +
                                      "\r\nExcep@K,1,[Camera],\"Error: Registry cannot open.\",E\r\n"
                                      "Excep@[SNX] sensorio_InitDll Error\r\n"));
    unit.Run([] { EXPECT_EQ(CAMOpen(), CAM_ERR_IN_USE); });
  }
}

TEST(SensorIo, RefusesCallsAfterAFailedStartButKeepsItsLog) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.Run([] {
    // Outside the device manager the interrupt cannot be bound.
    const auto library = os::Library::Load(u"SensorIo.dll");
    EXPECT_FALSE(library->Find<decltype(sensorio_InitDll)>("sensorio_InitDll")());
    EXPECT_FALSE(library->Find<decltype(sensorio_IlluminationOn)>("sensorio_IlluminationOn")(1));
    const auto log = library->Find<decltype(sensorio_MakeLog)>("sensorio_MakeLog");
    // Nothing is added after a line, so the next follows at once, and one of 300 characters is cut
    // to 255.
    EXPECT_TRUE(log("%s %d,", "gain", 12));
    EXPECT_TRUE(log("%s", std::string(300, 'x').c_str()));
  });
  EXPECT_EQ(os::AsText(Contents(u"\\QM047Cam.log")), "gain 12," + std::string(255, 'x'));
}

}  // namespace
}  // namespace camera_test
