// Control-panel applets: libraries "\Windows\*.cpl" that export CPlApplet.
//
// The start menu loads each for its name (kInitialise, kCount, kInquire, kExit). The applet host runs one:
// "control.exe WifiApplet.cpl" sends the same, with kDoubleClick and kStop before kExit, and ends with 0, or with the
// error that kept the applet from loading. The host has one instance for each applet, so a second start sends its
// double click to the first instance, where it arrives whenever that dispatches messages, and ends when that has
// answered.
#pragma once

#include <cstdint>

#include "platform/ui/picture.h"

namespace shell {

enum AppletMessage : uint32_t {
  kInitialise = 1,  // answer 0 to refuse
  kCount = 2,
  kDoubleClick = 5,  // `second` is AppletInfo::data
  kStop = 6,
  kExit = 7,
  kInquire = 8,           // `second` points to an AppletInfo to be filled
  kIdentifierName = 100,  // `second` points to 32 characters to be filled
};

struct AppletInfo {
  uint32_t size = sizeof(AppletInfo);
  uint32_t flags = 0;
  uint32_t help_context = 0;
  int32_t data = 0;
  ui::Icon icon;
  char16_t name[32] = {};
  char16_t description[64] = {};
  char16_t help_file[128] = {};
};

}  // namespace shell

// `window` is the host's, as a ui::Handle has it; `first` is the applet's index, always 0.
extern "C" int32_t CPlApplet(uint32_t window, uint32_t message, intptr_t first, intptr_t second);
