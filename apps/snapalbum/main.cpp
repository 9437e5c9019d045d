// SnapAlbum: lists, shows and files the pictures, voice recordings and memos that the recording programs make.
#include "apps/snapalbum/frame.h"
#include "apps/snapalbum/model/folders.h"
#include "outside/eeprom/reader.h"
#include "platform/kernel/process.h"

namespace {

// Nothing when the EEPROM cannot be read.
std::optional<bool> ProbeCamera() {
  constexpr uint8_t kCameraFitted = 0x10;
  uint8_t fittings[4] = {};
  if (!eeprom::LoadAndRead(eeprom::kFittings, fittings)) return std::nullopt;
  return (fittings[3] & kCameraFitted) != 0;
}

}  // namespace

uint32_t ProgramMain(std::u16string_view command_line) {
  using namespace album;

  const std::optional<bool> camera_fitted = ProbeCamera();
  if (!camera_fitted) return 0;

  const KindMask asked = KindsInCommandLine(command_line);
  Album state{.kinds = asked != 0 ? asked : kAllKinds, .options_given = asked != 0, .camera_fitted = *camera_fitted};
  if (const ui::Handle running = Frame::FindRunning()) {
    running.Post({WM_VIEW_KINDS, state.kinds});
    running.BringToFront();
    return 0;
  }

  SaveAppMode(AppMode::kRunning);
  state.settings = AlbumSettings::Load();
  SaveWorkPath(state.options_given ? LoadWorkPath() : StartFolder(state.settings.save_folder));

  Frame frame(state);
  return frame.Open() ? ui::RunMessageLoop() : 0;
}
