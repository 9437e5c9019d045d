/*
 * Opens the camera and the imager, loads the settings, and types or pastes the text of decoded
 * symbols. Connect has to come first, since it also fills in the options and the number of reads
 * that Read works by. Aim starts the preview, and Read takes over from it. The three flags record
 * what is held, so that Disconnect gives back just that.
 */
#include "camera/snapreader/wedge.h"

#include "camera/readerkit/reader_kit.h"
#include "camera/readerkit/trigger.h"
#include "camera/snapreader/typing.h"
#include "photohal.h"
#include "platform/base/scope_exit.h"
#include "platform/files/file.h"
#include "platform/ui/display.h"
#include "snaphal.h"

namespace reader {
namespace {

constexpr size_t kTextCapacity = 4096;

// Without the markers, the preview is zoomed until all of it is the place to hold the symbol.
constexpr int32_t kZoomWithMarkers = 1;
constexpr int32_t kZoomWithoutMarkers = 4;

}  // namespace

Wedge::Trouble Wedge::Connect() {
  camera_open_ = CAMOpen() == CAM_OK;
  if (!camera_open_) return Trouble::kNoConnection;
  // If this fails, the camera stays open with its flag set until Disconnect closes it.
  imager_connected_ = IMGConnect() == IMG_OK;
  return imager_connected_ ? LoadSettings() : Trouble::kNoConnection;
}

void Wedge::Disconnect() {
  // The reverse of the order in Connect. Each flag is cleared as it is tested, so a second call,
  // such as the destructor's, does nothing.
  if (std::exchange(aiming_, false)) IMGStopPreview();
  if (std::exchange(imager_connected_, false)) IMGDisconnect();
  if (std::exchange(camera_open_, false)) CAMClose();
}

Wedge::Trouble Wedge::LoadSettings() {
  const ui::WaitCursor busy;
  const std::u16string path = SettingsFilePath();
  const int32_t loaded = IMGLoadConfigFile(path.c_str());
  options_ = ParseOptions(os::AsText(os::ReadFile(path).value_or({})));

  int32_t mode = IMG_MODE_SINGLE;
  int32_t count = 1;
  const int32_t mode_read = IMGGetDecodeMode(&mode, &count, nullptr);
  // In multiple mode a count of 3 gives three reads; in any other mode the count is ignored.
  reads_per_pull_ = mode == IMG_MODE_MULTIPLE ? count : 1;
  IMGGetLED(&led_);
  IMGGetBuzzer(&buzzer_);
  return loaded == IMG_ERR_BAD_PARAMETER || mode_read == IMG_ERR_BAD_PARAMETER ? Trouble::kBadSetting : Trouble::kNone;
}

Wedge::Trouble Wedge::Aim(ui::Handle window) {
  // Set before the preview starts, so Disconnect also stops one whose start reported a failure.
  aiming_ = true;
  const bool markers = kFrame.IsOn();
  if (kIllumination.IsOn()) CAMIlluminationOn(1);
  CAMSetDigitalZoom(markers ? kZoomWithMarkers : kZoomWithoutMarkers);
  const bool started = IMGStartPreview(window.Value(), 0, 0, PreviewSizeCode(), markers) == IMG_OK;
  return started ? Trouble::kNone : Trouble::kNoConnection;
}

Wedge::Trouble Wedge::Read(ui::Handle window) {
  aiming_ = false;
  const os::ScopeExit darken([] { CAMIlluminationOn(0); });
  IMGSetDecodePreview(1, window.Value(), 0, 0, PreviewSizeCode());

  for (int32_t read = 0; read < reads_per_pull_; ++read) {
    char16_t text[kTextCapacity];
    char16_t code_id = 0;
    char16_t symbology = 0;
    char16_t modifier = 0;
    uint32_t length = 0;
    if (IMGWaitForDecode(options_.timeout_ms, text, &code_id, &symbology, &modifier, &length, Trigger::WhileHeld) !=
        IMG_OK) {
      // A failed wait ends the pull but is no trouble; what was read before it has been sent
      // already.
      break;
    }
    if (!options_.pastes()) {
      TypeText({text, length});
    } else if (!PasteText({text, length})) {
      // The result is worked out before `darken` runs, so switching off the light cannot change
      // the error that is read here.
      return os::LastError() == os::Error::kNotEnoughMemory ? Trouble::kNoMemory : Trouble::kNoClipboard;
    }
    TypeCode(static_cast<uint8_t>(options_.suffix));
  }
  return Trouble::kNone;
}

}  // namespace reader
