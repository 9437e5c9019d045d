// A frame, a dialog, a page or a child window.
#pragma once

#include "platform/screen/node.h"

namespace screen {

class WindowNode : public PaintedNode {
 public:
  // Hidden until FinishCreation.
  static std::unique_ptr<WindowNode> Make(Desktop& desktop, Client& owner, Node* parent,
                                          const protocol::WindowSpec& spec);
  void FinishCreation();

  const QString& class_name() const { return class_name_; }
  const QImage& icon() const { return icon_; }
  bool IsModal() const { return role_ == ui::Role::kModalDialog; }
  bool IsDialog() const { return role_ == ui::Role::kDialog || IsModal(); }

  void SetIcon(const QImage& icon, const QImage& /*pressed*/) override { icon_ = icon; }
  void Show(bool shown) override;
  void Resize(QSize client_size);
  void TakeLayout(QSize client_size, const std::vector<protocol::ControlSpec>& twins, ui::Orientation orientation);
  QRect ClientRect() const override;

  void Signal(protocol::Signal signal) { owner()->Tell({ref(), signal}); }
  // The buttons "×", "OK" and "?" as `buttons` asks for them, from the right end of `strip` on.
  std::vector<Spot> Adornments(ui::Style buttons, QRect strip);
  static void PaintAdornment(QPainter& painter, const Spot& spot, bool pressed);

  // What has the focus whenever this window is active. It is chosen anew once it is no longer usable.
  Node& Focus();
  void RememberFocus(const Node& node);

  void Stylus(Touch touch, QPoint at) override;
  void FocusChanged(bool focused) override;
  bool Key(const ui::KeyEvent& event) override;

  // Of a top-level window.
  Ref owner_window = 0;
  bool topmost = false;

 private:
  WindowNode(const Birth& birth, const protocol::WindowSpec& spec);

  bool HasCaption() const;
  bool HasBorder() const;
  QSize WantedClientSize() const;
  std::vector<Node*> TabStops();
  void MoveFocus(int step);
  // What Enter, Escape and the caption's buttons do. A disabled button with that id prevents it.
  void CommandUnlessDisabled(int command);

  QRect WantedBounds() const override;
  QRect Dock(const Node& child) const override;
  void SizeChanged() override;
  QWidget& ChildArea() const override { return *client_area_; }
  void Paint(QPainter& painter) const override;
  std::vector<Spot> Spots() override;
  std::optional<protocol::Event::Body> PaintRequest(QRect invalid) const override;
  void Detail(Element& element) const override;

  ui::Role role_;
  QString class_name_;
  QImage icon_;
  std::array<QSize, 2> sizes_;  // of the client area, portrait and landscape
  QWidget* client_area_;
  bool created_ = false;
  bool show_when_created_;
  Ref focus_ = 0;
};

}  // namespace screen
