/*
 * Registers its handlers with the call table when constructed, and from then on does its work
 * inside them. Rotation and work area are passed on to the shared desktop, while lamps, backlight
 * levels, input panel and beeps are kept here. The handlers hold this object's address, so it must
 * stay where it was built for as long as calls are served.
 */
#include "platform/screen/display.h"

namespace screen {

using namespace protocol;

Display::Display(CallTable& calls) : desktop_(calls.desktop()) {
  calls.Serve(kRotation, [this](Client&) { return desktop_.rotation(); });
  calls.Serve(kSetRotation, [this](Client&, ui::Rotation rotation) { desktop_.SetRotation(rotation); });
  calls.Serve(kWorkArea, [this](Client&) { return desktop_.WorkArea(); });
  calls.Serve(kEscape, [this](Client&, uint32_t escape, uint32_t sub_code, int32_t level) {
    return Escape(escape, sub_code, level);
  });
  calls.Serve(kFailEscapes, [this](Client&, bool failing) { escapes_fail_ = failing; });
  calls.Serve(kSetWaiting, [](Client& client, bool waiting) { client.wait_cursors += waiting ? 1 : -1; });
  calls.Serve(kShowInputPanel, [this](Client&, bool shown) { input_panel_ = shown; });
  calls.Serve(kBeep, [this](Client&) { ++beeps_; });
  // The comparison is the index: 1 for kRight, 0 for any other value.
  calls.Serve(kSetLamp, [this](Client&, ui::Lamp which, QColor color) { lamps_[which == ui::Lamp::kRight] = color; });
  calls.Serve(kSetDisplayLit, [this](Client&, bool on) { lit_ = on; });
}

void Display::Reset() {
  desktop_.SetRotation(ui::Rotation::k0);
  lit_ = true;
  lamps_ = {};
  input_panel_ = false;
}

int32_t Display::Escape(uint32_t escape, uint32_t sub_code, int32_t level) {
  struct Row {
    uint32_t escape;
    uint32_t get;
    uint32_t set;
    Level level;
  };
  // Two pairs of codes share one level, so what is set through 58 is also read back through 20.
  constexpr Row kRows[] = {
      {ui::kBacklightEscape, 20, 21, kBatteryBacklight},
      {ui::kBacklightEscape, 57, 58, kBatteryBacklight},
      {ui::kBacklightEscape, 30, 31, kExternalBacklight},
      {ui::kBacklightEscape, 61, 62, kExternalBacklight},
      {ui::kContrastEscape, 0, 1, kContrast},
  };
  // Tested before the table, so a failing display answers even an unknown escape with
  // kGeneralFailure, not kNotSupported.
  if (escapes_fail_) throw Refusal{os::Error::kGeneralFailure};
  for (const Row& row : kRows) {
    if (row.escape != escape) continue;
    if (sub_code == row.set) return levels_[row.level] = level;
    if (sub_code == row.get) return levels_[row.level];
  }
  throw Refusal{os::Error::kNotSupported};
}

}  // namespace screen
