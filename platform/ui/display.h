// The display as a whole. It is there before the first driver is loaded.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/geometry.h"

namespace ui {

Size ScreenSize();
Orientation ScreenOrientation();
// The screen less the task bar, while that is shown.
Rect WorkArea();

enum class Rotation : uint8_t { k0 = 0, k90 = 1, k180 = 2, k270 = 4 };

// Turns the screen until the next reset. Every window gets OnSettingChange.
bool SetRotation(Rotation rotation);
std::optional<Rotation> ScreenRotation();

// The display driver's escapes, by number and sub-code:
//
//   kBacklightEscape   20 or 57 get, 21 or 58 set the level on battery; 30 or 61 get, 31 or 62 set it on external power
//   kContrastEscape    0 get, 1 set
//
// Gives the level as it is afterwards; nothing for an unknown request or when the display does not answer.
inline constexpr uint32_t kBacklightEscape = 100000;
inline constexpr uint32_t kContrastEscape = 6149;
std::optional<int32_t> DisplayEscape(uint32_t escape, uint32_t sub_code, int32_t level = 0);

// Shows that the program is busy, for as long as it lives.
class WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};

// Asks for the on-screen keyboard. Only the request is kept: text comes from the keys.
void ShowInputPanel(bool shown);

// The system's message sound. It is counted, not played.
void Beep();

// For the simulated hardware: what the desktop window shows of the terminal's body.
enum class Lamp : uint8_t { kLeft, kRight };
void SetLamp(Lamp lamp, Color color);  // kNoColor: dark
void SetDisplayLit(bool lit);

}  // namespace ui
