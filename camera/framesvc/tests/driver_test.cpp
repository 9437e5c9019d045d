// The driver's life, its preview and its power.
#include <array>

#include "camera.h"
#include "camera/framesvc/gate.h"
#include "camera/tests/camera_unit.h"
#include "platform/devices/device.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/timer.h"
#include "platform/registry/registry.h"

namespace camera_test {
namespace {

constexpr int32_t kFullSpeed = 1024;

// Grey 160 is the same in five bits and in six, give or take how the screen widens them.
bool IsMidGrey(ui::Color color) { return (static_cast<uint32_t>(color) & 0xF8F8F8) == 0xA0A0A0; }

// Creates or joins the named four-byte mapping, so that a test can read the bit the driver sets
// and plant bits on behalf of other devices. In these tests the driver's own bit is 0x10, while
// 0x01 and 0x02 stand for others.
class DeviceMutexWord {
 public:
  // The object is const but the reference is not, so a test can write through it into the shared
  // memory.
  uint8_t& bits() const { return mapping_.bytes()[0]; }

 private:
  const os::Mapping mapping_ = *os::Mapping::Create(u"Device_Mutex_Name", 4);
};

TEST(Driver, StaysAwayWithoutACameraOrItsSettings) {
  const auto key = os::LocalMachine(u"Drivers\\VANTO\\Camera\\FrameSvc");
  CameraUnit unit;
  unit.BootQuietly();
  EXPECT_THAT(unit.Log(), Not(HasSubstr("Camera")));
  // Notes the log's length before the reset, so that the returned text holds only what came after
  // it. Each boot must also leave CAMOpen refused.
  const auto log_of_reset = [&] {
    const size_t logged = unit.Log().size();
    unit.Reset();
    unit.Run([] { EXPECT_EQ(CAMOpen(), CAM_ERR_IN_USE); });
    return unit.Log().substr(logged);
  };

  // The faults pile up: the bad sound path is still there when Decode_G goes, and both are still
  // there when the EEPROM changes.
  ASSERT_TRUE(os::WriteString(key, u"ShutterSound", u"\\missing.wav"));
  EXPECT_THAT(log_of_reset(), HasSubstr("\"Error: FrameSvc init failed.\",E"));
  ASSERT_TRUE(os::DeleteValue(key, u"Decode_G"));
  EXPECT_THAT(log_of_reset(), HasSubstr("Excep@[FSV] GetCameraRegistry Decode_G\r\n"));
  unit.Sim("eeprom write 32 2000");
  EXPECT_THAT(log_of_reset(), HasSubstr("\"Error: Not Camera Model.\",E"));
  // This searches the whole log, not just the last boot's part, so any of the three resets may
  // have written the line.
  EXPECT_THAT(unit.Log(), HasSubstr("\"Error: FrameSvc init failed.<CAM1:>\",E"));
}

// Sends control codes straight to the device and checks two results apart: whether the call
// succeeds and which number it writes. They can disagree, as for 263 with {80, 1}, which succeeds
// and still writes -2.
TEST(Driver, AnswersRawRequestsWithBothItsResults) {
  struct Case {
    uint32_t code;
    std::vector<uint32_t> input;
    bool succeeds;
    int32_t out;
  };
  // Fills the output before each request, so that a request that writes nothing, such as 266, can
  // be told from one that writes 0.
  constexpr int32_t kUntouched = 77;
  const Case while_idle[] = {
      {266, {}, true, kUntouched},
      {260, {}, false, -31},
      {259, {0, 0, 0, 10}, false, -2},
      {259, {1, 0, 0, 40}, false, -2},
      {259, {1}, false, -2},
      {272, {4}, true, -2},
      {263, {80, 1}, true, -2},
      {547, {0xFFFFFFFF}, true, -2},
      {554, {1, 9, 1, 0}, true, -2},
      {554, {2, 9, 9, 0}, true, 0},
      {529, {1, 7, 1}, false, -3},
      {530, {1, 7, 0}, false, -31},
      {537, {110592, 20, 2, 0}, false, -2},
      {537, {110592, 26, 2, 0}, false, -31},
      {262, {0}, false, -2},
      {531, std::vector<uint32_t>(43), true, 1},
      {548, {1}, true, 0},
  };
  // The order matters because the rows share one device. The first row, 274 with 2, changes how
  // later ones are answered: 537 with {110592, 26, 2, 0} gave -31 in the idle table and gives 0
  // here, while 110591 as the first word gives -2.
  const Case while_powered[] = {
      {274, {2}, true, 0},
      {259, {1, 0, 0, 10}, false, -11},
      {261, std::vector<uint32_t>(132), false, -31},
      {537, {110591, 26, 2, 0}, false, -2},
      {536, {38399, 5, 0, 0}, false, -2},
      {539, {0, 20, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}, false, -12},
      {537, {110592, 26, 2, 0}, true, 0},
  };
  CameraUnit unit;
  unit.BootQuietly();
  unit.RunSkippingWaits([&] {
    const auto device = os::Device::Open(u"CAM1:");
    ASSERT_TRUE(device);
    const auto check = [&](const Case& request) {
      int32_t out = kUntouched;
      // Passes the words as raw bytes, four to a word, so {1, 0, 0, 40} arrives as 16 bytes and an
      // empty list as none.
      const os::Bytes input(reinterpret_cast<const uint8_t*>(request.input.data()), request.input.size() * 4);
      EXPECT_EQ(bool{device->Control(request.code, input, os::MutableBytesOf(out))}, request.succeeds) << request.code;
      EXPECT_EQ(out, request.out) << request.code;
    };
    for (const Case& request : while_idle) check(request);
    for (const Case& request : while_powered) check(request);

    // A mapping that exists keeps its size, whatever the request says.
    const auto small = os::Mapping::Create(u"PhotoHal", 100);
    // The same request ended the table above with 0, so the -2 comes from the mapping of 100
    // bytes, which must stay open during the call.
    check({537, {110592, 26, 2, 0}, false, -2});
  });
}

// The client never stops its preview or closes the camera. It is killed in the middle of its
// capture loop, so all the clearing up falls to the driver.
TEST(Driver, ServesOneClientAndClearsUpAfterOneThatDies) {
  CameraUnit unit;
  unit.BootQuietly();
  const auto skipping = unit.SkipWaits();
  test::Process client = unit.Start([] {
    ClientWindow window;
    CAMOpen();
    CAMSetSensitivity(3);
    CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160);
    CAMIlluminationOn(1);
    while (CAMSingleCapture(u"\\a.bmp", CAM_FILE_BMP, CAM_SIZE_160X120) == CAM_OK) continue;
  });
  // A played sound shows that the client has reached its captures, and so has already set the
  // sensitivity, the preview and the light.
  ASSERT_TRUE(test::Eventually([&] { return unit.Sim("wave history").find("played") != std::string::npos; }));
  unit.Run([] { EXPECT_EQ(CAMOpen(), CAM_ERR_IN_USE); });

  client.Kill();
  // The driver clears up in its own time after the kill, so the test polls for the light to go out
  // before it opens the camera again.
  ASSERT_TRUE(test::Eventually([&] { return unit.Sim("camera illumination") == "off"; }));
  unit.WithCamera([&](ClientWindow& window) {
    EXPECT_FALSE(unit.CameraOn());
    EXPECT_FALSE(unit.BusBusy());
    // The dead client had set 3, so 12 shows that its setting does not pass to the next client.
    EXPECT_EQ(CAMGetSensitivity(), 12);
    EXPECT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_OK);
  });
}

TEST(Gate, HoldsARequestForTenSecondsAtMostAndThenForgetsWhy) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.RunSkippingWaits([] {
    camera::Gate gate;
    // Returns whether the gate let the request in and how many seconds that took.
    const auto enter = [&] {
      const os::Instant start = os::Now();
      const bool entered = gate.EnterForRequest();
      return std::pair{entered, (os::Now() - start) / 1s};
    };
    gate.SetResumePending(true);
    os::Timer resumed([&] { gate.SetResumePending(false); });
    resumed.Start(3s);
    EXPECT_THAT(enter(), testing::Pair(true, 3));
    // Nothing has left the gate since the entry above, so this request waits out its ten seconds
    // and fails.
    EXPECT_THAT(enter(), testing::Pair(false, 10));
    gate.SetResumePending(true);
    EXPECT_THAT(enter(), testing::Pair(false, 10));
    // This enters at once although no call has cleared the pending resume set above: the request
    // that ran out of time cleared it.
    EXPECT_THAT(enter(), testing::Pair(true, 0));
  });
}

TEST(Preview, ShowsTheSceneAtFifteenFramesASecondUntilItIsStopped) {
  CameraUnit unit;
  unit.Sim("camera colour 160 128 128");
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    // Read before the start, so that the stop can be checked against whatever mode was in force.
    const int32_t cpu_mode = CpuMode();
    const DeviceMutexWord word;
    ASSERT_EQ(CAMStartPreview(window.Value(), 10, 20, CAM_SIZE_213X160), CAM_OK);
    EXPECT_EQ(CAMStartPreview(window.Value(), 10, 20, CAM_SIZE_213X160), CAM_ERR_IN_USE);
    EXPECT_EQ(CpuMode(), kFullSpeed);
    EXPECT_EQ(word.bits(), 0x10);

    const int frames = unit.Frames();
    os::Sleep(2s);
    // Two seconds at 15 frames a second make 30; the one to spare allows for a frame that falls on
    // either edge of the interval.
    EXPECT_NEAR(unit.Frames() - frames, 30, 1);
    const screen::Picture shown = unit.screen.Capture();
    // A 213 by 160 preview at (10, 20) covers x from 10 to 222 and y from 20 to 179. Two opposite
    // corners must be grey, and the pixels just beyond them must still be white.
    EXPECT_TRUE(IsMidGrey(shown.At(10, 20)) && IsMidGrey(shown.At(222, 179)));
    EXPECT_THAT((std::array{shown.At(9, 20), shown.At(223, 179), shown.At(222, 180)}), Each(ui::kWhite));

    EXPECT_EQ(CAMStopPreview(), CAM_OK);
    EXPECT_EQ(CAMStopPreview(), CAM_ERR_NO_PREVIEW);
    window.CatchUp();
    EXPECT_EQ(unit.screen.Capture().At(100, 100), ui::kWhite);
    EXPECT_FALSE(unit.CameraOn());
    EXPECT_EQ(CpuMode(), cpu_mode);
    EXPECT_EQ(word.bits(), 0);
  });
}

TEST(Preview, MarksTheCornersInTheConfiguredColour) {
  CameraUnit unit;
  unit.Sim("camera colour 160 128 128");
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](auto&) {
    // Tells for each point whether it is red, after half a second in which frames with the new
    // setting can reach the screen. The mask ignores the low three bits of red but needs green and
    // blue to be zero.
    const auto marked = [&](std::initializer_list<ui::Point> points) {
      os::Sleep(500ms);
      const screen::Picture shown = unit.screen.Capture();
      std::vector<bool> red;
      for (const ui::Point at : points)
        red.push_back((static_cast<uint32_t>(shown.At(at.x, at.y)) & 0xF8FFFF) == 0xF80000);
      return red;
    };
    EXPECT_THAT(marked({{68, 51}}), Each(false));
    ASSERT_EQ(CAMSetPreviewMode(257, 0), CAM_OK);
    // These points lie at the ends of the marks. The upper left one has an arm 20 pixels wide, x
    // 68 to 87, and one 16 high, y 51 to 66, both three thick. The next list steps one pixel
    // outside them.
    EXPECT_THAT(marked({{68, 51}, {87, 53}, {70, 66}, {123, 51}, {142, 107}, {140, 92}}), Each(true));
    EXPECT_THAT(marked({{67, 51}, {88, 53}, {68, 50}, {71, 54}, {70, 67}, {122, 51}, {143, 107}, {140, 91}}),
                Each(false));
    ASSERT_EQ(CAMSetDigitalZoom(2), CAM_OK);
    // Zooming moves the marks outwards, so the old corner at (68, 51) is no longer red.
    EXPECT_THAT(marked({{51, 37}, {68, 51}}), ElementsAre(true, false));
  });
}

TEST(Power, YieldsToOtherDevicesUnlessTheWordIsSwitchedOff) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    const DeviceMutexWord word;
    word.bits() = 0x02;
    EXPECT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_ERR_DEVICE_CONFLICT);
    EXPECT_EQ(CAMPowerOnCamera(1), CAM_ERR_DEVICE_CONFLICT);
    word.bits() = 0;
    EXPECT_EQ(CAMPowerOnCamera(1), CAM_OK);
    // Adds another device's bit while the camera holds its own. A plain assignment would wipe the
    // driver's bit, and the check below could not show that powering off clears that bit alone.
    word.bits() |= 0x01;
    EXPECT_EQ(CAMPowerOnCamera(0), CAM_OK);
    EXPECT_EQ(word.bits(), 0x01);
  });

  ASSERT_TRUE(os::WriteDword(os::LocalMachine(u"Drivers\\VANTO\\DeviceMutex"), u"DeviceMutexEnable", 0));
  // The reset lets the driver start with the new value; the same 0x02 that caused a conflict above
  // then no longer stops the preview.
  unit.Reset();
  unit.WithCamera([&](ClientWindow& window) {
    const DeviceMutexWord word;
    word.bits() = 0x02;
    EXPECT_EQ(CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160), CAM_OK);
  });
}

TEST(Power, AFailedStartGivesEverythingBack) {
  // 74 writes of three bytes and seven reads of four start the sensor; the settings follow.
  const std::string kStallAtTheSettings = "camera stall-after 250";
  struct Case {
    std::string fault;
    bool for_decoding;
    int32_t result;
    const char* line;
  };
  const Case cases[] = {
      {"camera fault no-vsync on", false, CAM_ERR_PREVIEW, "Excep@[SNX] sensorio_StartReceiveImages Resume 2\r\n"},
      {"camera fault i2c-stall on", false, CAM_ERR_PREVIEW, "Excep@[FSV] TurnOnCamera Camera Power On NG\r\n"},
      {"camera fault i2c-stall on", true, CAM_ERR_DEVICE, "Excep@[FSV] PowerOnCamera TurnOnCamera(TRUE) NG!!\r\n"},
      {kStallAtTheSettings, true, CAM_ERR_DEVICE, "Excep@[FSV] CAM_POWER_ON_CAMERA Sensitivity error\r\n"},
  };
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithCamera([&](ClientWindow& window) {
    const DeviceMutexWord word;
    const int32_t cpu_mode = CpuMode();
    for (const Case& failure : cases) {
      SCOPED_TRACE(failure.line);
      // The same fault gives a different result and log line by the way the camera is started, so
      // each case names its way.
      const auto start = [&] {
        return failure.for_decoding ? CAMPowerOnCamera(1) : CAMStartPreview(window.Value(), 0, 0, CAM_SIZE_213X160);
      };
      unit.Sim(failure.fault);
      EXPECT_EQ(start(), failure.result);
      EXPECT_THAT(unit.Log(), HasSubstr(failure.line));
      EXPECT_FALSE(unit.CameraOn());
      EXPECT_EQ(word.bits(), 0);
      EXPECT_EQ(CpuMode(), cpu_mode);

      // Both faults are switched off whichever case ran, because the second start must succeed and
      // show that the failed one left nothing held.
      unit.Sim("camera fault no-vsync off");
      unit.Sim("camera fault i2c-stall off");
      EXPECT_EQ(start(), CAM_OK);
      EXPECT_TRUE(unit.CameraOn());
      EXPECT_EQ(word.bits(), 0x10);
      // Also ends a camera that was powered on for decoding, so that the next case begins with it
      // off.
      EXPECT_EQ(CAMStopPreview(), CAM_OK);
    }
  });
}

TEST(Power, TheCameraComesBackFromASuspendAsItWas) {
  CameraUnit unit;
  unit.BootQuietly();
  unit.WithPreview(CAM_SIZE_213X160, [&](auto&) {
    const auto suspend_and_wake = [&] {
      unit.Sim("power suspend");
      os::Sleep(2s);
      EXPECT_FALSE(unit.CameraOn());
      EXPECT_EQ(unit.Sim("camera illumination"), "off");
      unit.Sim("power wake");
      os::Sleep(3s);
    };
    CAMSetIris(2);
    CAMIlluminationOn(1);
    // The first round suspends a running preview with the light on; both must return without a
    // call from the client.
    suspend_and_wake();
    EXPECT_TRUE(unit.FramesFlow());
    EXPECT_EQ(unit.Sim("camera illumination"), "1000");

    // One byte for each pixel, as the captures below ask for luma only.
    os::Buffer frame(384 * 288);
    // Brings the camera into use for decoding, so that the second suspend starts from another
    // state than the first.
    ASSERT_EQ(CAMSingleCaptureForDecode(frame.data(), CAM_SIZE_384X288, CAM_PIXELS_LUMA, 0), CAM_OK);
    suspend_and_wake();
    EXPECT_EQ(unit.Register(7), 0x10);
    EXPECT_EQ(CAMSingleCaptureForDecode(frame.data(), CAM_SIZE_384X288, CAM_PIXELS_LUMA, 0), CAM_OK);
  });
  EXPECT_THAT(unit.Log(), HasSubstr("\"Suspend Camera Driver.\",I"));
  EXPECT_THAT(unit.Log(), HasSubstr("\"Resume Camera Driver.\",I"));
}

}  // namespace
}  // namespace camera_test
