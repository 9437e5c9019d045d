// WifiSetup.exe: edits the wireless and TCP/IP settings that the next boot applies.
#include "netcfg/wifisetup/layout.h"
#include "netcfg/wifisetup/settings_sheet.h"
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  using namespace netcfg;
  if (const ui::Handle running = ui::FindWindow(kMarkerClass, kMarkerTitle)) {
    running.BringToFront();
    return 0;
  }
  ui::Window marker;
  marker.Create({.class_name = kMarkerClass, .title = kMarkerTitle, .style = ui::kHidden | ui::kDisabled});
  RunSettingsSheet();
  return 0;
}
