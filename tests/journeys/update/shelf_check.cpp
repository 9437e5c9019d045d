// A customer's program for checking a shelf: it reads the shelf's label with the laser, then the QR Code on it with
// the imager, and takes a picture of the shelf into "\My Documents\shelf.jpg". Its window shows what it read and
// stays until it is closed.
#include <fmt/core.h>

#include "photohal.h"
#include "platform/base/text.h"
#include "platform/kernel/clock.h"
#include "platform/ui/loop.h"
#include "platform/ui/window.h"
#include "scanhal.h"
#include "snaphal.h"

namespace {

constexpr char16_t kPicture[] = u"\\My Documents\\shelf.jpg";
constexpr int kLabelId = 101, kCodeId = 102, kPictureId = 103;
constexpr int32_t kLongestCode = 500;
constexpr uint32_t kDecodeTimeoutMs = 3000;
constexpr int32_t kReaderDone = 0;  // the reader has no name for success
constexpr auto kReaderPoll = std::chrono::milliseconds(50);

constexpr ui::Control kControls[] = {
    {ui::kLabel, kLabelId, u"Scan the shelf's label", {4, 180, 236, 200}},
    {ui::kLabel, kCodeId, u"", {4, 204, 236, 224}},
    {ui::kLabel, kPictureId, u"", {4, 228, 236, 248}},
};

class ShelfWindow : public ui::Window {
 public:
  void Show(int id, const std::string& text) const { Item<ui::Handle>(id).SetText(os::ToWide(text)); }

 private:
  void OnDestroy() override { ui::PostQuit(); }
};

// The reader is opened before the window shows, so a label presented from then on is read.
std::string ReadLabel() {
  int32_t result = kReaderDone;
  uint8_t data[OBR_DATA_SIZE];
  int32_t code = OBR_NONE;
  int32_t length = 0;
  while (result == kReaderDone && code == OBR_NONE) {
    result = OBRGets(data, &code, &length);
    if (code == OBR_NONE) os::Sleep(kReaderPoll);
  }
  OBRClose();
  if (result != kReaderDone) return fmt::format("Label: reader error 0x{:08X}", static_cast<uint32_t>(result));
  return fmt::format("Label: {}", std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
}

std::string ReadCode() {
  if (const int32_t result = IMGConnect(); result != IMG_OK) return fmt::format("QR Code: imager error {}", result);
  char16_t text[kLongestCode + 1] = {};
  char16_t code_id = 0, symbology = 0, modifier = 0;
  uint32_t length = 0;
  int32_t result = IMGSetQR(1, 1, kLongestCode);
  if (result == IMG_OK) {
    result = IMGWaitForDecode(kDecodeTimeoutMs, text, &code_id, &symbology, &modifier, &length, nullptr);
  }
  IMGDisconnect();
  if (result != IMG_OK) return fmt::format("QR Code: not read ({})", result);
  return fmt::format("QR Code: {}", os::ToUtf8(text));
}

// A picture is taken out of a running preview, which the window shows.
std::string TakePicture(const ui::Window& window) {
  int32_t result = CAMStartPreview(window.Value(), 13, 8, CAM_SIZE_213X160);
  if (result == CAM_OK) result = CAMSingleCapture(kPicture, CAM_FILE_JPEG, CAM_SIZE_640X480);
  if (result != CAM_OK) return fmt::format("Picture: camera error {}", result);
  return fmt::format("Picture: {}", os::ToUtf8(kPicture));
}

}  // namespace

int main() {
  const int32_t opened = OBROpen(0, 0);
  ShelfWindow window;
  if (!window.Create({.title = u"ShelfCheck", .style = ui::kCaption, .controls = kControls})) return 1;
  if (opened != kReaderDone) {
    window.Show(kLabelId, fmt::format("Label: the reader answers 0x{:08X}", static_cast<uint32_t>(opened)));
  } else {
    window.Show(kLabelId, ReadLabel());
    // The imager reads through the camera, which its caller opens.
    if (const int32_t result = CAMOpen(); result != CAM_OK) {
      window.Show(kCodeId, fmt::format("Camera: cannot be opened ({})", result));
    } else {
      window.Show(kCodeId, ReadCode());
      window.Show(kPictureId, TakePicture(window));
      CAMClose();
    }
  }
  return ui::RunMessageLoop();
}
