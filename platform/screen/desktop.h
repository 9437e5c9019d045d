// The screen's surface: which windows lie on it, in what order, and which has the keys and the stylus.
#pragma once

#include <map>

#include "platform/screen/keyboard.h"
#include "platform/screen/menus.h"
#include "platform/screen/window_node.h"

namespace screen {

class Desktop {
 public:
  struct TrayIcon {
    protocol::TrayEntry entry;
    QImage image;
  };

  Desktop();
  ~Desktop();

  QWidget& root() { return root_; }
  Keyboard& keyboard() { return keyboard_; }
  Menus& menus() { return menus_; }

  // ---- Nodes. Bitmaps and tickets are numbered from the same series. ----

  Ref NextNumber() { return ++last_number_; }
  Ref Enrol(Node& node);
  void Strike(Ref ref) { nodes_.erase(ref); }
  Node* Find(Ref ref) const;

  // The node as that type, for a program's request.
  template <typename Type>
  Type& Get(Ref ref) const {
    Node* node = Find(ref);
    auto* typed = node && node->owner() ? dynamic_cast<Type*>(node) : nullptr;
    if (!typed) throw Refusal{os::Error::kInvalidWindow};
    return *typed;
  }

  Ref CreateWindow(Client& client, const protocol::WindowSpec& spec);
  void Destroy(Node& node);
  void DestroyAllOf(const Client& client);

  // ---- Top-level windows ----

  // From front to back.
  const std::vector<std::unique_ptr<WindowNode>>& windows() const { return windows_; }
  const WindowNode* foreground() const { return foreground_; }
  Ref FindWindow(const QString& class_name, const QString& title) const;

  void ShownOrHidden(WindowNode& window);
  void BringToFront(WindowNode& window);
  void SetTopmost(WindowNode& window, bool topmost);
  // Enabled, and without a modal dialog.
  bool TakesInput(const WindowNode& window) const;
  // The thread's frontmost window that can be active.
  WindowNode* FrontOf(const Client& client) const;

  // ---- Focus and stylus ----

  bool HasFocus(const Node& node) const { return focus_ == node.ref(); }
  // Gives the focus to whatever should have it now. It follows every request and every input.
  void SettleFocus();

  void Stylus(Touch touch, QPoint at);
  void Hold(QPoint at);
  Node* NodeAt(QPoint at) const;
  // Whether what is happening is the user's doing.
  Cause cause() const { return cause_; }
  void AsUser(const std::function<void()>& action);

  // ---- The display ----

  ui::Rotation rotation() const { return rotation_; }
  ui::Orientation orientation() const;
  void SetRotation(ui::Rotation rotation);
  QRect WorkArea() const { return work_area_; }
  QImage Render(bool wait_cursor);

  std::vector<TrayIcon> tray;
  std::optional<QString> clipboard;
  os::Error clipboard_refusal = os::Error::kNone;  // what a test makes it refuse each new text with

 private:
  WindowNode* OwnerOf(const WindowNode& window) const;
  bool IsTopmost(const WindowNode& window) const;
  WindowNode* Frontmost(const std::function<bool(const WindowNode&)>& fits) const;
  void MoveToFront(const WindowNode& window);
  void Restack();
  void Raise(const WindowNode& window);
  void Activate(WindowNode* window);
  void ActivateSuccessor(WindowNode& leaving);
  void Rearrange(bool turned);

  QWidget root_;
  Ref last_number_ = 0xFFFF;  // the numbers up to here mean other things to programs
  std::map<Ref, Node*> nodes_;
  std::vector<std::unique_ptr<WindowNode>> windows_;
  Keyboard keyboard_{*this};
  Menus menus_{*this};

  WindowNode* foreground_ = nullptr;
  Ref focus_ = 0;
  Ref touched_ = 0;  // gets the stylus until it is lifted
  Cause cause_ = Cause::kProgram;
  ui::Rotation rotation_ = ui::Rotation::k0;
  QRect work_area_;
};

}  // namespace screen
