// A window of this program, with the handlers that its messages reach.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/handle.h"
#include "platform/ui/keyboard.h"

namespace ui {

// What a control tells its window. Buttons, menus and accelerators give commands instead.
struct Notice {
  enum Type : uint8_t {
    kFocused,
    kUnfocused,
    // An edit holds a new text, typed or set by the program: kChanging comes first, then kChanged.
    // Either handler may correct the text, which gives both notices again.
    kChanging,
    // Also: the user chose entry `item` of a Choice, or moved a spin, trackbar or scroll bar to `value`.
    kChanged,
    // Report lists and trees; `item` is a row or a Tree::Node.
    kSelected,       // the focused or selected items changed, by the user or the program; `item` is the focused one
    kOpened,         // double tap or Enter
    kHeld,           // tap and hold, at the screen point `at`; `item` is -1 below the last row
    kHeaderClicked,  // `item` is the column
    kExpanding,      // the moment to add the node's children
    kCollapsed,
    kEditRequested,  // F2: the program calls EditLabel if it agrees
    kLabelEdited,    // `text` is what was entered; the label stays as it is until the program sets it
    kEditCancelled,
  };

  int id = 0;  // of the control
  Type type = kChanged;
  int item = 0;
  int value = 0;
  Point at = {};
  std::u16string text = {};
};

// The stylus on a window's own area, or on a label, image or owner-drawn button in it.
struct StylusEvent {
  enum Type : uint8_t { kDown, kMove, kUp, kDoubleTap };  // a double tap is kDown, kUp, kDoubleTap, kUp

  Type type = kDown;
  Point at = {};  // in the window's client area
};

struct ButtonState {
  bool pressed = false;
  bool focused = false;
  bool enabled = true;
};

enum class Role : uint8_t;

// The window belongs to the thread that created it: its handlers run there, while that thread dispatches messages
// (loop.h, Dialog::Run), and it goes when this object or that thread does. A thread that never dispatches may still
// own a window, to be found by others:
//
//   ui::Window marker;
//   marker.Create({.class_name = u"STATIC", .title = kMarkerTitle, .style = ui::kHidden | ui::kDisabled});
class Window : public Handle {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // Removes the window without OnDestroy. Any thread may do this while no handler runs.
  virtual ~Window();

  // Creates a top-level window and its controls, calls OnCreate and OnSize, and shows it unless it is kHidden.
  // An owned window stays in front of its owner and goes with it. False if OnCreate refused or there is no screen.
  bool Create(const Form& form, Handle owner = {});
  // The same inside another window. It fills the parent's client area until it is moved.
  bool CreateChild(const Form& form, Handle parent, int id = kNoId);

  // Takes the size and the `bounds` of a twin of its form for one orientation. Controls are paired by their ids, and
  // those that share an id (kNoId) in their order.
  bool TakeLayout(const Form& twin, Orientation orientation) const;

  // Accelerators work while the focus is anywhere inside this window.
  void SetAccelerators(std::span<const Accelerator> accelerators);

  // Takes a key from all other windows, until it is given back or this window goes. False if another holds it.
  bool RegisterHotKey(int id, Key key) const;

 protected:
  // The controls exist and nothing shows yet. False destroys the window again.
  virtual bool OnCreate() { return true; }
  // The close button or kCloseMessage.
  virtual void OnClose() { Destroy(); }
  // After Destroy, by any thread; the controls are gone. A program's main window calls PostQuit here.
  virtual void OnDestroy() {}

  // A button, check box or radio button (already switched), a menu item or an accelerator.
  virtual void OnCommand(int /*id*/) {}
  virtual void OnNotice(const Notice& /*notice*/) {}
  // Any other posted, sent or broadcast message. The result is the answer to Send.
  virtual int32_t OnMessage(const Message& /*message*/) { return 0; }
  virtual void OnTimer(uint32_t /*id*/) {}

  // Sees a key before accelerators and the focused control do, innermost window first. True keeps it from them.
  virtual bool OnKey(const KeyEvent& /*event*/) { return false; }
  virtual void OnHotKey(int /*id*/, bool /*down*/) {}
  virtual void OnStylus(const StylusEvent& /*event*/) {}
  // F1 or a help button.
  virtual void OnHelp() {}
  // A menu of the window's command bar is about to drop down: the moment to enable and check its items.
  virtual void OnMenuOpening() {}

  // The screen keeps what is drawn, so this comes only when the window is shown, resized or invalidated.
  virtual void OnPaint(const Canvas& /*canvas*/, Rect /*invalid*/) {}
  virtual void OnDrawButton(int /*id*/, const Canvas& /*canvas*/, Rect /*bounds*/, ButtonState /*state*/) {}

  virtual void OnSize(Size /*client*/) {}
  // The screen has turned, or the task bar has come or gone. Controls have taken their rectangles, and OnSize has
  // been called if the size changed.
  virtual void OnSettingChange() {}
  // Top-level windows only.
  virtual void OnActivate(bool /*active*/) {}
  // The window itself got the focus, not one of its controls.
  virtual void OnFocus() {}

 private:
  friend class Dispatcher;
  friend class Dialog;
  friend class Page;
  friend class PropertySheet;

  bool Build(const Form& form, Role role, Handle parent_or_owner, int id);
  void Discard() const;
  // Lets dialogs and pages take the commands that are theirs.
  virtual void RouteCommand(int id) { OnCommand(id); }

  std::vector<Accelerator> accelerators_;
};

}  // namespace ui
