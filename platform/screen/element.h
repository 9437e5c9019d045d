// What is on the screen, as the driver reads it. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

namespace screen {

// A window, a control, or a part of one: a row, an entry, a tab, a menu item, a caption button.
struct Element {
  static constexpr int kWhole = -1;

  // window dialog page menu | label image group separator button checkbox radio owner-drawn edit spin combo listbox
  // list tree trackbar scrollbar progress statusbar commandbar commandbands tabs taskbar | entry column row node
  // expander tab item arrow part task tray
  std::string kind;
  int id = -1;
  std::string text;
  std::vector<std::string> cells;  // of a row; the first is its text
  std::string class_name;
  std::string program;  // of a top-level window: "Signal.exe"
  ui::Rect bounds;      // on the screen
  int value = 0;        // the position of a range; the index of the selected entry or tab; the image of a row or node

  bool visible = true;
  bool enabled = true;
  bool checked = false;  // also: a pressed button, an expanded node
  bool selected = false;
  bool focused = false;
  bool active = false;  // the foreground window
  bool topmost = false;
  bool read_only = false;
  bool is_default = false;
  bool clipped = false;  // a label or button too small for its text, or a control that sticks out of its window

  uint32_t handle = 0;  // as a ui::Handle has it
  int part = kWhole;
  std::vector<Element> children;
};

struct Snapshot {
  ui::Size size;
  std::vector<Element> windows;  // open menus, then top-level windows from front to back
  bool wait_cursor = false;
  bool input_panel = false;
  int beeps = 0;
  std::string clipboard;
};

struct Picture {
  ui::Size size;
  std::vector<ui::Color> pixels;  // row by row from the top

  ui::Color At(int x, int y) const {
    return pixels.at(static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x));
  }
};

}  // namespace screen
