// What the camera's tests and benchmarks share.
#pragma once

#include "photohal.h"
#include "platform/imaging/picture.h"
#include "platform/screen/driver.h"
#include "platform/testing/unit.h"

namespace camera_test {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Lines = std::vector<std::string>;

// A window at the screen's corner, which counts the shutter's broadcasts.
class ClientWindow : public ui::Window {
 public:
  ClientWindow();

  // Handles all that has been sent to it so far.
  static void CatchUp();
  int ShutterMessages();

 private:
  int32_t OnMessage(const ui::Message& message) override;

  int shutter_messages_ = 0;
};

class CameraUnit : public test::Unit {
 public:
  // With the clock stopped, and without the wireless card, whose driver would use the LEDs and the log.
  void BootQuietly() const;

  // Runs code in a process that has a window and has opened the camera, skipping its waits. CAMOpen is that of the
  // library which the test links.
  void WithCamera(const std::function<void(ClientWindow&)>& code) const {
    RunSkippingWaits([&] {
      ClientWindow window;
      ASSERT_EQ(CAMOpen(), CAM_OK);
      code(window);
      EXPECT_EQ(CAMClose(), CAM_OK);
    });
  }

  void WithPreview(int32_t size, const std::function<void(ClientWindow&)>& code) const {
    WithCamera([&](ClientWindow& window) {
      ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, size), CAM_OK);
      code(window);
    });
  }

  // Of several views, each frame shows the next.
  void Show(const std::vector<imaging::Picture>& views) const;
  // A PNG file from zint, given its arguments: {"-b", "QRCODE", "-d", "text"}.
  std::string MakeSymbol(std::vector<std::string> arguments) const;
  void ShowQrCode(const std::string& text) const;

  int Register(int number) const;
  int Frames() const;
  bool CameraOn() const { return Sim("camera power") == "on"; }
  bool BusBusy() const;
  // Inside the unit: whether frames arrive, and the window has shown one, within a second.
  bool FramesFlow() const;

  const screen::Driver screen{*this};
};

// Inside the unit.
int32_t CpuMode();

// Each pixel's grey level is `level(x, y)`.
imaging::Picture GreyPicture(imaging::Size size, const std::function<int(int x, int y)>& level);
imaging::Picture ReadHostPicture(const std::string& host_file);
imaging::Picture ReadPicture(std::u16string_view path);
os::Buffer Contents(std::u16string_view path);

}  // namespace camera_test
