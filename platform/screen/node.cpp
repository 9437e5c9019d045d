/*
 * Builds a tree of nodes, each owning a Qt widget and its child nodes, and turns the programs'
 * calls and the stylus into widget state, events and notices. Bounds come from one of two layouts,
 * picked by the desktop's orientation, or else from the parent's Dock, and Arrange applies them
 * from a node downwards. NodeAt finds the target of a tap; Stylus then passes it to an inner Qt
 * widget or, in a PaintedNode, to a spot. A PaintedNode gathers invalid areas and asks its owner
 * for a turn, and TakePaint later makes one request of them. Describe reports the tree with the
 * same part numbers that Reveal takes.
 */
#include "platform/screen/node.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <ranges>

#include "platform/screen/desktop.h"

namespace screen {
namespace {

// In the order of ui::Kind.
constexpr std::string_view kKindNames[] = {
    "window",      "label",    "image",     "group",      "separator",    "button", "checkbox", "radio",
    "owner-drawn", "edit",     "spin",      "combo",      "listbox",      "list",   "tree",     "trackbar",
    "scrollbar",   "progress", "statusbar", "commandbar", "commandbands", "tabs",   "taskbar",
};
// Checks only the count, so that a new kind cannot make Describe read past the table. Two names in
// the wrong order would still compile.
static_assert(std::size(kKindNames) == static_cast<size_t>(ui::kTaskBar) + 1);

// Picks the entry of layouts_, so one minus it is the other orientation.
size_t IndexOf(ui::Orientation orientation) { return orientation == ui::Orientation::kLandscape ? 1 : 0; }

Qt::KeyboardModifiers QtModifiersOf(ui::Modifiers held) {
  return (held.shift ? Qt::ShiftModifier : Qt::NoModifier) | (held.control ? Qt::ControlModifier : Qt::NoModifier);
}

}  // namespace

// Enrol runs before the members after ref_ are built, so it must not look into the node. Has reads
// style_, which therefore has to stay declared ahead of shown_ and enabled_.
Node::Node(const Birth& birth, QWidget* widget)
    : desktop_(birth.desktop),
      ref_(desktop_.Enrol(*this)),
      id_(birth.spec.id),
      kind_(birth.spec.kind),
      style_(birth.spec.style),
      parent_(birth.parent),
      owner_(birth.owner),
      text_(ToQt(birth.spec.text)),
      shown_(!Has(ui::kHidden)),
      enabled_(!Has(ui::kDisabled)),
      widget_(widget) {
  // With a landscape twin both layouts count as given, and a later Move changes only the present
  // one. Without it both start equal and move together. With neither, both stay empty and the
  // parent docks the node.
  const bool has_twin = birth.spec.landscape != ui::kAsInPortrait;
  if (has_twin || birth.spec.bounds != ui::Rect{}) {
    layouts_ = {
        {{ToQt(birth.spec.bounds), has_twin}, {ToQt(has_twin ? birth.spec.landscape : birth.spec.bounds), has_twin}}};
  }
  widget_->setParent(parent_ ? &parent_->ChildArea() : &desktop_.root());
  // Starts empty, so that the first Arrange with a real size sees a change and calls SizeChanged.
  widget_->setGeometry({});
  widget_->setFocusPolicy(Qt::NoFocus);
  widget_->setEnabled(enabled_);
  widget_->setVisible(shown_);
}

Node::~Node() {
  // The children must go while this widget still lives: theirs lie inside it, and Qt would
  // otherwise delete them ahead of the pointers that own them.
  children_.clear();
  // The derived node, to which the widget's signals lead, has gone already.
  widget_->blockSignals(true);
  desktop_.Strike(ref_);
}

// Climbs until it meets a window, so it needs one at this node or above it.
WindowNode& Node::Window() { return kind_ == ui::kWindow ? static_cast<WindowNode&>(*this) : parent_->Window(); }

WindowNode& Node::TopLevel() { return parent_ ? parent_->TopLevel() : Window(); }

// Walks the live list, so `visit` must not add or remove children of a node that is being walked.
void Node::ForEach(const std::function<void(Node&)>& visit) {
  visit(*this);
  for (const auto& child : children_) child->ForEach(visit);
}

// A direct child wins over anything deeper, shown or not. After that the subtrees of shown
// children are searched before those of hidden ones, so if two pages both hold an item 5, the one
// on the shown page is found. Gives 0 if there is none.
Ref Node::FindItem(int item_id) const {
  for (const auto& child : children_) {
    if (child->id_ == item_id) return child->ref_;
  }
  for (const bool shown : {true, false}) {
    for (const auto& child : children_) {
      if (const Ref found = child->shown_ == shown ? child->FindItem(item_id) : 0) return found;
    }
  }
  return 0;
}

Ref Node::AddControl(const protocol::ControlSpec& spec) {
  return Adopt(MakeControl({desktop_, this, owner_, spec})).ref_;
}

// Arranging waits until here because it calls virtual methods, which would not reach the derived
// class from Node's constructor. The returned reference survives growth of children_, as only the
// pointers move.
Node& Node::Adopt(std::unique_ptr<Node> child) {
  Node& adopted = *children_.emplace_back(std::move(child));
  adopted.Arrange();
  if (!adopted.OwnBounds()) DockChanged();
  return adopted;
}

// `child` must be in children_. It leaves the list first, so the docking no longer counts it, but
// is destroyed only on return, after its siblings have moved. The caller's reference is dead from
// then on.
void Node::Remove(const Node& child) {
  const auto found = std::ranges::find(children_, &child, &std::unique_ptr<Node>::get);
  const std::unique_ptr<Node> removed = std::move(*found);
  children_.erase(found);
  ArrangeChildren();
  DockChanged();
}

// ---- State ----

void Node::SetColors(QColor text, QColor background) {
  // The disabled group is left out, so a disabled widget keeps its usual grey. An invalid color
  // leaves that part of the palette as it was.
  QPalette palette = widget_->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
      if (text.isValid()) palette.setColor(group, role, text);
    }
    for (const auto role : {QPalette::Base, QPalette::Button}) {
      if (background.isValid()) palette.setColor(group, role, background);
    }
  }
  widget_->setPalette(palette);
}

void Node::Show(bool shown) {
  if (std::exchange(shown_, shown) == shown) return;
  widget_->setVisible(shown);
  if (parent_ && !OwnBounds()) {
    parent_->ArrangeChildren();
    parent_->DockChanged();
  }
  // While hidden, a painted node gathers invalid areas without asking its owner for a turn, so
  // everything inside has to ask again now. Nothing is erased: what was drawn earlier stays.
  if (shown) ForEach([](Node& node) { node.Invalidate({}, false); });
}

void Node::Enable(bool enabled) {
  if (std::exchange(enabled_, enabled) == enabled) return;
  widget_->setEnabled(enabled);
  // Its program draws it, so it must be asked to draw the other state, on a cleared background.
  if (kind_ == ui::kOwnerDrawn) Invalidate({}, true);
}

// ---- Geometry ----

const std::optional<QRect>& Node::OwnBounds() const { return layouts_[IndexOf(desktop_.orientation())].bounds; }

// A node without bounds of its own needs a parent here, unless its class overrides this.
QRect Node::WantedBounds() const { return OwnBounds() ? *OwnBounds() : parent_->Dock(*this); }

// Moves the present layout, and the other one too as long as that has not been given for itself. A
// control with shared bounds moved in portrait is thus found at the same place in landscape.
void Node::Move(QRect bounds) {
  const size_t present = IndexOf(desktop_.orientation());
  layouts_[present].bounds = bounds;
  if (Layout& other = layouts_[1 - present]; !other.given) other.bounds = bounds;
  Arrange();
}

void Node::Place(QRect bounds, ui::Orientation orientation) {
  layouts_[IndexOf(orientation)].bounds = bounds;
  // Both become given, even the one not set here, so a later Move no longer carries over from one
  // to the other.
  layouts_[0].given = layouts_[1].given = true;
  Arrange();
}

void Node::Arrange() {
  const QSize before = widget_->size();
  widget_->setGeometry(WantedBounds());
  // A move without a change of size keeps the drawing. The children are arranged in either case,
  // as a new orientation may change their bounds while this node's stay the same.
  if (widget_->size() != before) {
    SizeChanged();
    Invalidate({}, true);
  }
  ArrangeChildren();
}

void Node::ArrangeChildren() {
  for (const auto& child : children_) child->Arrange();
}

// ---- Input ----

Node* Node::NodeAt(QPoint on_screen) {
  if (!shown_ || LetsStylusThrough() || !widget_->rect().contains(on_screen - ToScreen({}))) return nullptr;
  // On the frame, outside the client area, the node itself is hit, even if a child reaches under
  // that point.
  if (!ClientOnScreen().contains(on_screen)) return this;
  // Qt stacks later siblings on top, so the last child has the first claim.
  for (const auto& child : children_ | std::views::reverse) {
    if (Node* found = child->NodeAt(on_screen)) return found;
  }
  return this;
}

void Node::Stylus(Touch touch, QPoint at) {
  // In the order of Touch.
  constexpr QEvent::Type kTypes[] = {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonDblClick};
  // The press picks the inner widget, and moves and the release follow it even when the stylus has
  // left it. The pointer turns null if that widget is destroyed, and the rest of the gesture is
  // then ignored.
  if (touch == Touch::kDown || touch == Touch::kDoubleTap) {
    QWidget* inner = widget_->childAt(at);
    pressed_widget_ = inner ? inner : widget_.get();
  }
  if (!pressed_widget_) return;
  // As Qt expects, a move names no button as its cause but the left one as held, and a release
  // names the left one as its cause but none as held.
  QMouseEvent event(kTypes[touch], pressed_widget_->mapFrom(widget_.get(), at), widget_->mapToGlobal(at),
                    touch == Touch::kMove ? Qt::NoButton : Qt::LeftButton,
                    touch == Touch::kUp ? Qt::NoButton : Qt::LeftButton, QtModifiersOf(desktop_.keyboard().Held()));
  QCoreApplication::sendEvent(pressed_widget_, &event);
}

// Sent straight to the widget, since its focus policy keeps Qt's own focus away from it.
void Node::SendKeyToWidget(const ui::KeyEvent& event) const {
  QKeyEvent press(QEvent::KeyPress, QtKeyOf(event.key), QtModifiersOf(event.modifiers));
  QCoreApplication::sendEvent(widget_.get(), &press);
}

void Node::FocusChanged(bool focused) {
  if (id_ == ui::kNoId) return;
  // Never the user's input: the focus also leaves programs that have stopped dispatching.
  owner_->Tell({Window().ref(), ui::Notice{id_, focused ? ui::Notice::kFocused : ui::Notice::kUnfocused}});
}

// The cause travels with the event, so that an order from the user can still be dropped when it is
// taken from the queue.
void Node::Tell(protocol::Event::Body body) { owner_->Tell({Window().ref(), std::move(body)}, desktop_.cause()); }

void Node::Notify(ui::Notice notice) {
  notice.id = id_;
  if (id_ != ui::kNoId) Tell(std::move(notice));
}

// ---- For the driver ----

Element Node::Describe() const {
  Element element = Part(kKindNames[static_cast<size_t>(kind_)], Element::kWhole, Text(), widget_->rect());
  element.id = id_;
  element.focused = desktop_.HasFocus(*this);
  element.clipped = parent_ && !Bounds().isEmpty() && !parent_->ChildArea().rect().contains(Bounds());
  // Child nodes come before the parts that Detail adds.
  for (const auto& child : children_) element.children.push_back(child->Describe());
  Detail(element);
  return element;
}

// `own` is in the node's pixels and comes out in the screen's. The states are those of the node,
// so a caller sets whatever is particular to the part afterwards.
Element Node::Part(std::string_view part_kind, int part, const QString& text, QRect own) const {
  return {.kind = std::string(part_kind),
          .text = text.toStdString(),
          .bounds = FromQt(own.translated(ToScreen({}))),
          .visible = IsVisible(),
          .enabled = enabled_,
          .handle = ref_,
          .part = part};
}

// ---- PaintedNode ----

class PaintedNode::Surface : public QWidget {
 public:
  explicit Surface(const PaintedNode* node) : node_(node) {}

 private:
  // What the program has drawn goes on top of the node's own painting, and the clip keeps it off
  // the frame.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (node_->background_.isValid()) painter.fillRect(rect(), node_->background_);
    node_->Paint(painter);
    painter.setClipRect(node_->ClientRect());
    painter.drawImage(node_->ClientRect().topLeft(), node_->layer_);
  }

  const PaintedNode* node_;
};

// The surface gets `this` before PaintedNode is built, so its constructor may only store the
// pointer.
PaintedNode::PaintedNode(const Birth& birth) : Node(birth, new Surface(this)) {}

void PaintedNode::SetColors(QColor text, QColor background) {
  if (text.isValid()) text_color_ = text;
  if (background.isValid()) background_ = background;
}

// Asks the widget, not IsEnabled, because Qt also counts it as disabled when a widget around it
// is.
QColor PaintedNode::TextColor() const { return widget().isEnabled() ? text_color_ : kDisabledTextColor; }

QImage& PaintedNode::Layer() {
  const QSize size =
      ClientRect().size().expandedTo({1, 1}).boundedTo({ui::Bitmap::kLargestSide, ui::Bitmap::kLargestSide});
  if (layer_.isNull()) {
    layer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    layer_.fill(Qt::transparent);
  } else if (layer_.size() != size) {
    // Keeps what fits from the top left, and new pixels are transparent: going from 100 by 50 to
    // 120 by 40 keeps 100 by 40 and adds 20 clear columns.
    layer_ = layer_.copy({{}, size});
  }
  return layer_;
}

// An empty area means the whole client area. Areas are joined into their bounding rectangle, so 10
// by 10 squares at 0,0 and 90,90 make one of 100 by 100.
void PaintedNode::Invalidate(QRect area, bool erase) {
  const QRect all({}, ClientRect().size());
  area = area.isEmpty() ? all : area & all;
  invalid_ |= area;
  if (erase) to_erase_ |= area;
  if (!PaintRequest(area)) {
    // No program paints this node, so there is nobody to wait for: the erasing is done at once and
    // the area forgotten.
    TakePaint();
  } else if (!invalid_.isEmpty() && IsVisible()) {
    owner()->WantPaint(ref());
  }
}

// Erases first, even if no request follows. The invalid area is also given up when the node is
// hidden, which loses nothing, as Show invalidates it anew.
std::optional<protocol::Event> PaintedNode::TakePaint() {
  if (const QRect erased = std::exchange(to_erase_, {}); !erased.isEmpty() && !layer_.isNull()) {
    QPainter painter(&layer_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(erased, Qt::transparent);
  }
  const QRect area = std::exchange(invalid_, {});
  auto request = PaintRequest(area);
  if (!request || area.isEmpty() || !IsVisible()) return std::nullopt;
  return protocol::Event{Window().ref(), *std::move(request)};
}

// A spot acts only if press and release both fall on it; where spots overlap, the first in the
// list is hit. The list is made afresh for each event, so the press is remembered as an index. It
// is cleared before the action runs, and the local list keeps the action alive should the node go.
void PaintedNode::Stylus(Touch touch, QPoint at) {
  if (touch == Touch::kMove) return;
  const std::vector<Spot> spots = Spots();
  const auto hit = std::ranges::find_if(spots, [&](const Spot& spot) { return spot.bounds.contains(at); });
  const auto index = hit == spots.end() ? std::nullopt : std::optional<size_t>(hit - spots.begin());
  if (touch != Touch::kUp) {
    pressed_spot_ = index;
  } else if (std::exchange(pressed_spot_, std::nullopt) == index && index && hit->action) {
    // The action may destroy this node.
    hit->action();
  }
}

QRect PaintedNode::Reveal(int part) {
  const std::vector<Spot> spots = Spots();
  return part >= 0 && part < std::ssize(spots) ? spots[part].bounds : Area();
}

// Numbers the parts by their place in the list of spots, which is how Reveal looks them up.
void PaintedNode::Detail(Element& element) const {
  int part = 0;
  for (const Spot& spot : SpotsToShow()) {
    Element& described = element.children.emplace_back(Part(spot.kind, part++, spot.text, spot.bounds));
    described.id = spot.id;
    described.selected = spot.selected;
  }
}

}  // namespace screen
