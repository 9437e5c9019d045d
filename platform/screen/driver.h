// Works a unit's screen as its user would, for tests and the `handheld` command. Link `screen_driver`.
//
//   screen::Driver screen(unit);
//   unit.Start(u"\\Windows\\WifiSetup.exe", u"");
//   screen.WaitForWindow("WifiSetup");
//   screen.Click("基本設定");
//   screen.Fill(1036, "12G");
//   EXPECT_EQ(screen.Foreground().text, "WEP設定");
//   screen.Click(ui::kOk);
//   EXPECT_EQ(screen.Text(1036), "12");
//
// An input returns once the receiving thread has taken it and waits again, or has ended, so no test needs to sleep.
// Whatever cannot be done throws posix::ControlError with one line that says why: a control that is missing, disabled
// or covered, a window that does not come, a program that has not taken an input within 10 s of real time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/unit_control.h"
#include "platform/screen/element.h"
#include "platform/ui/dialog.h"
#include "platform/ui/display.h"

namespace screen {

// An element by its id, by its text, or by its text inside the control with that id: 1001, "OK", {5003, "photo"}.
// Open menus are searched first, then the foreground window, then the others; in each, what is visible comes first.
//
// Texts that no program gives: a tool or tray icon goes by its tip; a spin has "up" and "down"; a scroll bar "back",
// "forward", "page-back", "page-forward" and "thumb", and a trackbar the last three; a tree node's expander is "+"
// followed by the node's text; captions and command bars have "OK" (kOk), "×" (kCancel) and "?".
struct Target {
  Target(int control_id) : id(control_id) {}
  Target(const char* its_text) : text(its_text) {}
  Target(std::string its_text) : text(std::move(its_text)) {}
  Target(int control_id, std::string its_text) : id(control_id), text(std::move(its_text)) {}

  std::optional<int> id;
  std::optional<std::string> text;
};

class Connection;

class Driver {
 public:
  explicit Driver(const posix::UnitControl& unit) : unit_(unit) {}

  // The same screen, with inputs that return at once: for a program that is known not to be dispatching.
  Driver WithoutWaiting() const;

  // ---- Reading ----

  Snapshot Describe() const;
  // The tree that `handheld windows` prints.
  std::string DescribeAsText() const;
  Picture Capture() const;
  void SavePng(const std::string& host_file) const;

  // The foreground window; an element without kind and text if there is none.
  Element Foreground() const;
  // The frontmost visible window with that title.
  std::optional<Element> FindWindow(std::string_view title) const;

  // Hidden and disabled elements are found too.
  std::optional<Element> Find(const Target& target) const;
  Element Get(const Target& target) const;
  std::string Text(int id) const { return Get(id).text; }
  // Of the message box in the foreground, whose caption is Foreground().text; empty if there is none.
  std::string MessageText() const;
  // The texts of a control's entries, rows, top nodes, tabs, parts or menus.
  std::vector<std::string> Entries(int id) const;
  // Names each visible control whose text is cut off or that sticks out of its window. A tidy screen has none.
  std::vector<std::string> Clipped() const;

  // ---- Waiting, for up to 60 s of real time, and then until the unit is quiet. The clock is not advanced. ----

  Element WaitForWindow(std::string_view title) const;
  void WaitForNoWindow(std::string_view title) const;
  void WaitForText(int id, std::string_view text) const;
  // Only the second half: it gives a busy unit two seconds.
  void Settle() const;

  // ---- Input ----

  // A row, entry or tab is scrolled into view first. The menus that hold an item of a command bar or an open pop-up are
  // opened, and so is the combo box that holds an entry: Click(40003), Click({1011, "FTP"}).
  void Click(const Target& target) const;
  void DoubleClick(const Target& target) const;
  void Hold(const Target& target) const;
  // The close button of the foreground window.
  void Close() const;

  void Tap(ui::Point at) const;
  void DoubleTap(ui::Point at) const;
  void Drag(ui::Point from, ui::Point to) const;

  // Character by character, to whatever has the focus. "\n" is Enter and "\t" Tab.
  void Type(std::string_view text) const;
  // Taps an edit, selects its text and types over it.
  void Fill(int id, std::string_view text) const;

  // In any letter case: a letter or digit, Enter, Esc, Tab, Space, Backspace, Delete, Left, Right, Up, Down, Home, End,
  // PageUp, PageDown, Start, Slash, F1 to F24, or a key code such as 0x84; after any of Ctrl+, Shift+ and Alt+.
  // The triggers are F21 (left), F20 (centre) and F24 (right).
  void Key(std::string_view name) const;
  void KeyDown(std::string_view name) const;
  void KeyUp(std::string_view name) const;

  // Returns when every program that is waiting for messages has heard of it.
  void Turn(ui::Orientation orientation) const;

  // Makes the display's escapes fail, or work again.
  void FailEscapes(bool failing) const;
  // Makes the clipboard refuse each text that a program puts there with that error, or with kNone take them again.
  void FailClipboard(os::Error refusal) const;

 private:
  Connection Connect() const;

  const posix::UnitControl& unit_;
  bool waits_ = true;
};

}  // namespace screen
