// Any window or control of the terminal, by its system-wide number.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/form.h"

namespace ui {

// A numbered message between windows. Most arrive at Window::OnMessage.
struct Message {
  uint32_t number = 0;
  uint32_t wparam = 0;
  uint32_t lparam = 0;
};

inline constexpr uint32_t kCloseMessage = 0x10;     // arrives at Window::OnClose
inline constexpr uint32_t kCommandMessage = 0x111;  // arrives at Window::OnCommand, with wparam as the id
inline constexpr uint32_t kPowerBroadcast = 0x218;  // wparam: kPowerSuspend or kPowerResume
inline constexpr uint32_t kUserMessage = 0x400;     // the first number that is a program's own
inline constexpr uint32_t kPowerSuspend = 4;
inline constexpr uint32_t kPowerResume = 7;

// A handle owns nothing, and any thread of any process may use it. No call but Send waits for the window's program.
// A call that fails gives false, 0 or an empty value and sets os::LastError: kInvalidWindow for a window that is gone
// or a control of another kind, kInvalidParameter for an item that is not there, kNotReady when there is no screen.
//
// What a call causes (a change notice, a new size, a move of the focus) reaches the window's handlers before the call
// returns if the calling thread owns the window, and through the owner's queue otherwise.
class Handle {
 public:
  constexpr Handle() = default;
  constexpr explicit Handle(uint32_t value) : value_(value) {}

  constexpr uint32_t Value() const { return value_; }
  constexpr explicit operator bool() const { return value_ != 0; }
  friend constexpr bool operator==(Handle, Handle) = default;

  // Whether the window is still there: a handle stays true when its window goes. A number is not used twice between two
  // resets.
  bool Exists() const;

  // The control with that id, at any depth: Item<ui::Edit>(kNameId).SelectAll().
  template <typename Type = Handle>
  Type Item(int id) const {
    return Type(FindItem(id));
  }

  // Adds a control that no table lists.
  template <typename Type = Handle>
  Type Add(const Control& control) const {
    return Type(AddControl(control));
  }

  // Removes the window with its controls and the windows that it owns.
  bool Destroy() const;

  // A window's title, a control's text, the selected entry of a list. Lines end with CR LF or LF.
  std::u16string Text() const;
  bool SetText(std::u16string_view text) const;
  // The picture of an image or a button (`pressed` replaces it while the button is down), or a window's icon.
  bool SetIcon(Icon icon, Icon pressed = {}) const;
  // A window passes its font on to the controls that have none of their own.
  bool SetFont(Font font) const;
  // kNoColor keeps a colour as it is.
  bool SetColors(Color text, Color background) const;

  // Showing a top-level window activates it, unless it is kNeverActive.
  bool Show(bool shown = true) const;
  bool Hide() const { return Show(false); }
  // Whether it is shown, and its parents too.
  bool IsVisible() const;
  bool Enable(bool enabled = true) const;
  bool SetFocus() const;

  // With its frame, in the parent's client area; for a top-level window, on the screen.
  Rect Bounds() const;
  Size ClientSize() const;
  // Sets the bounds for the present orientation, and for the other too if that has none of its own.
  bool Move(Rect bounds) const;
  // Sets the bounds for one orientation; they apply at once, or when the screen turns to it.
  bool Place(Rect bounds, Orientation orientation) const;
  // Gives a top-level window a new client size and keeps it centred from now on.
  bool Resize(Size client_size) const;

  // Activates a top-level window, or the dialog that it has open. For a hidden window, which may only mark a running
  // program, it activates the program's last active window.
  bool BringToFront() const;
  // Moves a top-level window into the band of topmost windows, at its front, or out of it, to the front of the others.
  bool SetTopmost(bool topmost) const;

  // Asks for Window::OnPaint (or OnDrawButton) once the owner has no other message. An empty area is all of it.
  // With `erase`, what was drawn there gives way to the background first.
  bool Invalidate(Rect area = {}, bool erase = true) const;

  // Queues a message for the owner's thread. Fails when 10,000 are waiting there already.
  bool Post(Message message) const;
  bool PostCommand(int id) const { return Post({kCommandMessage, static_cast<uint32_t>(id)}); }
  bool PostClose() const { return Post({kCloseMessage}); }
  // Returns the handler's answer, or 0 if the window or its thread goes first. While it waits, it answers what others
  // send.
  int32_t Send(Message message) const;

  // Starts or restarts a repeating timer of a Window of this process. It costs no request to the screen.
  bool SetTimer(uint32_t id, std::chrono::milliseconds period) const;
  bool KillTimer(uint32_t id) const;

 private:
  uint32_t FindItem(int id) const;
  uint32_t AddControl(const Control& control) const;

  uint32_t value_ = 0;
};

// The frontmost top-level window of any program, hidden ones included. Letter case does not matter, and an empty
// class or title matches all. Gives an empty handle if there is none.
Handle FindWindow(std::u16string_view class_name, std::u16string_view title = {});

// The top-level window that gets the keys.
Handle ForegroundWindow();

// Posts to every top-level window, and waits for none.
bool Broadcast(Message message);

// A message number from 0xC000 on that is the same for every program that asks with this name.
uint32_t RegisterMessage(std::u16string_view name);

}  // namespace ui
