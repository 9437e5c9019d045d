// The display's own state, and the lamps on the terminal's body.
#pragma once

#include "platform/screen/call_table.h"

namespace screen {

class Display {
 public:
  explicit Display(CallTable& calls);

  // What a reset does. The levels stay: they are the user's settings.
  void Reset();

  bool lit() const { return lit_; }
  QColor lamp(ui::Lamp which) const { return lamps_[which == ui::Lamp::kRight]; }
  bool input_panel() const { return input_panel_; }
  int beeps() const { return beeps_; }

 private:
  enum Level { kBatteryBacklight, kExternalBacklight, kContrast };

  int32_t Escape(uint32_t escape, uint32_t sub_code, int32_t level);

  Desktop& desktop_;
  std::array<int32_t, 3> levels_{4, 8, 4};
  bool escapes_fail_ = false;
  bool lit_ = true;
  std::array<QColor, 2> lamps_;
  bool input_panel_ = false;
  int beeps_ = 0;
};

}  // namespace screen
