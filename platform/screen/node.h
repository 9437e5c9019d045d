// A window or control inside the screen: a Qt widget, and what the terminal's programs know of it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/screen/client.h"
#include "platform/screen/look.h"

namespace screen {

class Desktop;
class Node;
class WindowNode;

using Touch = ui::StylusEvent::Type;

// What every node is made from.
struct Birth {
  Desktop& desktop;
  Node* parent;   // none for a top-level window or a menu
  Client* owner;  // none for a menu
  const protocol::ControlSpec& spec;
};

// Qt only draws the widgets and runs their own logic. Focus, activation and the route of every input are decided here,
// so they are the same with and without a desktop.
class Node {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node();

  Ref ref() const { return ref_; }
  int id() const { return id_; }
  ui::Kind kind() const { return kind_; }
  bool Has(ui::Style flag) const { return (style_ & flag) != 0; }
  Node* parent() const { return parent_; }
  Client* owner() const { return owner_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  QWidget& widget() const { return *widget_; }

  // The nearest window, which may be this one, and the top-level window.
  WindowNode& Window();
  WindowNode& TopLevel();
  // Visits this node and then all inside it.
  void ForEach(const std::function<void(Node&)>& visit);
  // The nearest in depth, and of those a shown one first.
  Ref FindItem(int item_id) const;

  Ref AddControl(const protocol::ControlSpec& spec);
  Node& Adopt(std::unique_ptr<Node> child);
  void Remove(const Node& child);

  // ---- State ----

  virtual QString Text() const { return text_; }
  virtual void SetText(const QString& text) { text_ = text; }
  virtual void SetIcon(const QImage& /*icon*/, const QImage& /*pressed*/) { throw Refusal{os::Error::kInvalidWindow}; }
  virtual void SetColors(QColor text, QColor background);
  void SetFont(const QFont& font) { widget_->setFont(font); }

  virtual void Show(bool shown);
  bool IsShown() const { return shown_; }
  bool IsVisible() const { return shown_ && (!parent_ || parent_->IsVisible()); }
  void Enable(bool enabled);
  bool IsEnabled() const { return enabled_; }
  // Shown and enabled, as is everything between it and its top-level window.
  bool IsUsable() const { return !parent_ || (shown_ && enabled_ && parent_->IsUsable()); }

  // ---- Geometry ----

  QRect Bounds() const { return widget_->geometry(); }
  // In the node's own pixels.
  virtual QRect ClientRect() const { return widget_->rect(); }
  QRect ClientOnScreen() const { return ClientRect().translated(ToScreen({})); }
  QPoint ToScreen(QPoint own) const { return widget_->mapTo(widget_->window(), own); }
  void Move(QRect bounds);
  void Place(QRect bounds, ui::Orientation orientation);
  // Takes the bounds that the screen's orientation calls for, and so does everything inside.
  void Arrange();
  void ArrangeChildren();

  // Asks the program to paint, if this is a kind that programs paint.
  virtual void Invalidate(QRect /*area*/, bool /*erase*/) {}

  // ---- Input. Points are in the node's own pixels. ----

  // The innermost node that a tap on this one would reach.
  Node* NodeAt(QPoint on_screen);
  virtual bool LetsStylusThrough() const { return false; }
  virtual void Stylus(Touch touch, QPoint at);
  virtual void Hold(QPoint /*at*/) {}

  virtual bool TakesFocus() const { return false; }
  virtual void FocusChanged(bool focused);
  // The focus is coming by Tab, or as a dialog opens.
  virtual void EnteredByKey() {}
  // False passes the key on to the parent.
  virtual bool Key(const ui::KeyEvent& /*event*/) { return false; }

  // ---- For the driver ----

  Element Describe() const;
  // Scrolls a part into view, and gives its place.
  virtual QRect Reveal(int /*part*/) { return widget_->rect(); }

 protected:
  Node(const Birth& birth, QWidget* widget);

  // Where a child without bounds of its own goes.
  virtual QRect Dock(const Node& /*child*/) const { return {}; }
  // Such a child has come or gone, or been shown or hidden, and the children after it have taken their places.
  virtual void DockChanged() {}
  virtual QRect WantedBounds() const;
  virtual void SizeChanged() {}
  virtual QWidget& ChildArea() const { return *widget_; }
  // Adds the node's own states and its parts.
  virtual void Detail(Element& /*element*/) const {}

  const std::optional<QRect>& OwnBounds() const;
  void DropOwnBounds() { layouts_ = {}; }

  Element Part(std::string_view part_kind, int part, const QString& text, QRect own) const;
  void SendKeyToWidget(const ui::KeyEvent& event) const;
  // The widget hears no more of the stylus until that comes down again.
  void AbandonPress() { pressed_widget_.clear(); }

  // To the nearest window's handlers.
  void Tell(protocol::Event::Body body);
  void Command(int command) { Tell(ui::Message{ui::kCommandMessage, static_cast<uint32_t>(command)}); }
  void Notify(ui::Notice notice);

  Desktop& desktop_;

 private:
  struct Layout {
    std::optional<QRect> bounds;
    bool given = false;  // for this orientation, rather than shared with the other
  };

  Ref ref_;
  int id_;
  ui::Kind kind_;
  ui::Style style_;
  Node* parent_;
  Client* owner_;
  QString text_;
  bool shown_;
  bool enabled_;
  std::array<Layout, 2> layouts_;
  std::unique_ptr<QWidget> widget_;
  QPointer<QWidget> pressed_widget_;
  std::vector<std::unique_ptr<Node>> children_;
};

// A node that paints itself. It may have spots that react to a tap, and keeps what a program draws on it.
class PaintedNode : public Node {
 public:
  struct Spot {
    std::string_view kind;
    QString text;
    QRect bounds;
    std::function<void()> action;
    int id = ui::kNoId;
    bool selected = false;
  };

  void SetColors(QColor text, QColor background) override;
  void Stylus(Touch touch, QPoint at) override;
  QRect Reveal(int part) override;

  // The size of the client area.
  QImage& Layer();

  void Invalidate(QRect area, bool erase) override;
  // The request to paint what is invalid, for which the background is now restored.
  std::optional<protocol::Event> TakePaint();

 protected:
  explicit PaintedNode(const Birth& birth);

  virtual void Paint(QPainter& painter) const = 0;
  virtual std::vector<Spot> Spots() { return {}; }
  // A node that its program paints says how to ask for that.
  virtual std::optional<protocol::Event::Body> PaintRequest(QRect /*invalid*/) const { return std::nullopt; }
  void Detail(Element& element) const override;

  // For looking only: their actions are not to be run.
  std::vector<Spot> SpotsToShow() const { return const_cast<PaintedNode*>(this)->Spots(); }
  bool IsPressed(size_t spot) const { return pressed_spot_ == spot; }
  bool IsTrackingSpot() const { return pressed_spot_.has_value(); }
  QColor TextColor() const;
  QRect Area() const { return widget().rect(); }

  QColor background_;

 private:
  class Surface;

  QColor text_color_ = Qt::black;
  QImage layer_;
  QRect invalid_;
  QRect to_erase_;
  std::optional<size_t> pressed_spot_;
};

// In controls.cpp. Throws for a kind that is no control.
std::unique_ptr<Node> MakeControl(const Birth& birth);

}  // namespace screen
