// Takes a picture into "\My Documents\snapshot.jpg", then reads a QR Code.
//
//   handheld sim camera scene symbol.png
//   handheld exec build/examples/camera/snapshot
#include <cstdio>

#include "photohal.h"
#include "platform/base/text.h"
#include "platform/ui/window.h"
#include "snaphal.h"

namespace {

constexpr int32_t kLongestText = 500;
constexpr uint32_t kTimeoutMs = 3000;

bool Succeeded(const char* call, int32_t result) {
  if (result != 0) std::fprintf(stderr, "%s failed with %d\n", call, result);
  return result == 0;
}

// A picture is taken out of a running preview, which needs a window.
bool TakePicture(const ui::Window& window) {
  return Succeeded("CAMStartPreview", CAMStartPreview(window.Value(), 13, 13, CAM_SIZE_213X160)) &&
         Succeeded("CAMSingleCapture",
                   CAMSingleCapture(u"\\My Documents\\snapshot.jpg", CAM_FILE_JPEG, CAM_SIZE_640X480));
}

bool ReadSymbol() {
  if (!Succeeded("IMGConnect", IMGConnect())) return false;
  char16_t text[kLongestText + 1];
  char16_t code_id = 0;
  char16_t symbology = 0;
  char16_t modifier = 0;
  uint32_t length = 0;
  const bool read = Succeeded("IMGSetQR", IMGSetQR(1, 1, kLongestText)) &&
                    Succeeded("IMGWaitForDecode",
                              IMGWaitForDecode(kTimeoutMs, text, &code_id, &symbology, &modifier, &length, nullptr));
  if (read) std::printf("%s\n", os::ToUtf8(text).c_str());
  IMGDisconnect();
  return read;
}

}  // namespace

int main() {
  ui::Window window;
  if (!window.Create({.title = u"Snapshot"}) || !Succeeded("CAMOpen", CAMOpen())) return 1;
  const bool done = TakePicture(window) && ReadSymbol();
  CAMClose();
  return done ? 0 : 1;
}
