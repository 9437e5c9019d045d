// The plain controls, as typed handles: Item<ui::Button>(kAdHocId).SetChecked(true).
#pragma once

#include <span>
#include <string_view>

#include "platform/ui/handle.h"

namespace ui {

// Push buttons, check boxes, radio buttons and owner-drawn buttons.
class Button : public Handle {
 public:
  using Handle::Handle;

  bool IsChecked() const;
  // Gives no command. Checking a radio button clears the others of its group; a checked push button looks pressed.
  bool SetChecked(bool checked = true) const;
};

// Positions count the characters of Text(), in which the lines of a multi-line edit end with CR LF.
class Edit : public Handle {
 public:
  using Handle::Handle;

  struct Span {
    int start = 0;
    int end = 0;  // the same as `start` for a bare caret
  };
  static constexpr int kEnd = 0x7FFFFFFF;

  // Limits what the user can enter, not what the program sets.
  bool SetLimit(int characters) const;
  bool SetReadOnly(bool read_only) const;

  Span Selection() const;
  // Puts the caret at the span's end and scrolls to it.
  bool Select(Span span) const;
  bool SelectAll() const { return Select({0, kEnd}); }
  bool SetCaret(int position) const { return Select({position, position}); }
  bool ReplaceSelection(std::u16string_view text) const;
};

// Combo boxes and list boxes. Only the user's choice gives a notice.
class Choice : public Handle {
 public:
  using Handle::Handle;

  static constexpr int kNone = -1;

  // Replaces the entries; none is selected afterwards.
  bool SetEntries(std::span<const std::u16string_view> entries) const;
  bool Clear() const { return SetEntries({}); }
  bool AddEntry(std::u16string_view text) const;

  int Selection() const;
  // An index that names no entry selects none.
  bool Select(int index) const;

  // How high a combo box's list is when it drops down, as far as the screen has room; 0 lets the entries decide.
  bool SetDropHeight(int pixels) const;
};

// Spins, trackbars, scroll bars and progress bars. They start at 0 in a range of 0 to 100.
// Only a move by the user gives a notice.
class Range : public Handle {
 public:
  using Handle::Handle;

  // Both ends are included. `page` is the part that a scroll bar's thumb stands for, so its last position is
  // maximum - page + 1; for a trackbar it is the step of a tap beside the thumb.
  bool SetRange(int minimum, int maximum, int page = 1) const;

  int Position() const;
  // Kept within the range. A spin writes it into its edit.
  bool SetPosition(int position) const;
};

class Trackbar : public Range {
 public:
  using Range::Range;

  // How far the thumb reaches across the channel, within the trackbar; 0 gives back the usual length.
  bool SetThumbLength(int pixels) const;
  // Marks the positions from `first` to `last` in the channel; a `last` below `first` marks none.
  bool SetSelection(int first, int last) const;
};

}  // namespace ui
