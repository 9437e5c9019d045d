// Windows and their controls, described as tables.
//
//   constexpr ui::Control kControls[] = {
//       {ui::kLabel, ui::kNoId, u"SSID:", {8, 8, 48, 28}},
//       {ui::kEdit, kNameId, u"", {48, 8, 200, 28}},
//       {ui::kButton, ui::kOk, u"OK", {70, 40, 140, 62}, ui::kDefault, /*landscape=*/{210, 8, 280, 30}},
//   };
//   constexpr ui::Form kNameForm{.title = u"基本設定", .size = {208, 70}, .landscape = {288, 38}, .controls =
//   kControls};
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/geometry.h"
#include "platform/ui/picture.h"

namespace ui {

// What a control is, and the class through which a program works it (Handle::Item).
enum class Kind : uint8_t {
  kWindow,        // not a control: a Window
  kLabel,         // Handle. One line is centred vertically; more lines start at the top and wrap.
  kImage,         // Handle::SetIcon
  kGroupBox,      // Handle. Its contents start 16 pixels below its top.
  kSeparator,     // Handle. A line: black when one pixel thick, else etched.
  kButton,        // Button
  kCheckBox,      // Button
  kRadio,         // Button. Neighbours in the table exclude each other; see kNewGroup.
  kOwnerDrawn,    // Button, painted by Window::OnDrawButton
  kEdit,          // Edit
  kSpin,          // Range. Arrows that count in the edit that precedes them in the table.
  kComboBox,      // Choice. The rectangle is that of the closed box; the list sizes itself unless given a height.
  kListBox,       // Choice
  kReportList,    // ReportList
  kTree,          // Tree
  kTrackbar,      // Trackbar
  kScrollBar,     // Range. Vertical when higher than wide.
  kProgressBar,   // Range
  kStatusBar,     // StatusBar. Needs no rectangle: it stays at the bottom of its window.
  kCommandBar,    // CommandBar. Needs no rectangle: bars stack at the top of their window.
  kCommandBands,  // Handle. Needs no rectangle: it stacks like a bar, as high as the bands that are added to it.
  kTabRow,        // Choice. Used by PropertySheet.
  kTaskBar,       // Used by the shell.
};
using enum Kind;

enum Style : uint32_t {
  kPlain = 0,

  // Any window or control.
  kHidden = 1U << 0,
  kDisabled = 1U << 1,
  kBorder = 1U << 2,  // edits and lists have one anyway, unless kBorderless

  // Top-level windows. A Dialog has a caption and a close button anyway, unless kBorderless.
  kCaption = 1U << 3,  // with a close button
  kOkButton = 1U << 4,
  kHelpButton = 1U << 5,
  kNoCloseButton = 1U << 6,
  kTopmost = 1U << 7,
  kNeverActive = 1U << 8,  // shown and tapped without taking the keys from the foreground window
  kBorderless = 1U << 9,

  // Labels and edits.
  kCentred = 1U << 10,
  kRightAligned = 1U << 11,
  kMultiLine = 1U << 12,  // a label starts at its top; an edit wraps and scrolls
  kReadOnly = 1U << 13,
  kPassword = 1U << 14,
  kDigitsOnly = 1U << 15,

  // Buttons.
  kDefault = 1U << 16,   // pressed by Enter
  kNewGroup = 1U << 17,  // a radio button that is independent of those before it

  // Report lists and trees.
  kMultiSelect = 1U << 18,
  kEditableLabels = 1U << 19,

  // Command bars: kBandHeight high instead of kCommandBarHeight.
  kBand = 1U << 20,
};

constexpr Style operator|(Style a, Style b) { return static_cast<Style>(uint32_t{a} | uint32_t{b}); }

// Control ids, commands and dialog results with a fixed meaning.
inline constexpr int kNoId = -1;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kRetry = 4;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

inline constexpr Rect kAsInPortrait{-1, -1, -1, -1};

// Rectangles are in pixels of the window's client area. Later rows lie above earlier ones, and Tab follows the rows.
struct Control {
  Kind kind;
  int id;
  std::u16string_view text = {};
  Rect bounds = {};
  Style style = kPlain;
  Rect landscape = kAsInPortrait;  // taken by the control itself whenever the screen turns
};

struct Form {
  std::u16string_view class_name = {};
  std::u16string_view title = {};
  Style style = kPlain;
  // Of the client area. A window with a size is centred; one without fills the work area, or its parent.
  Size size = {};
  Size landscape = {};  // empty: as in portrait
  std::span<const Control> controls = {};
  Color background = kNoColor;  // kNoColor: white for a window, kFaceColor for a dialog or page
  Icon icon = {};               // for the task bar
};

}  // namespace ui
