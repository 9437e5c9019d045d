/*
 * Runs a window on the screen: its frame and caption, the room for its children, and the focus and
 * keys inside it. Make builds it hidden with its controls; FinishCreation then reports the size
 * and shows it if the spec wanted that. WantedBounds adds the frame to a client size kept per
 * orientation, and ClientRect takes the frame off again, so the two must agree on border and
 * caption. The focus is stored as a ref, which Focus checks at each use and RememberFocus passes
 * up through the parents.
 */
#include "platform/screen/window_node.h"

#include "platform/screen/controls.h"
#include "platform/screen/desktop.h"

namespace screen {
namespace {

constexpr QColor kInactiveCaption{0x8A, 0x96, 0xA4};
constexpr QColor kFrameColor{0x38, 0x48, 0x60};
constexpr int kTitleIndent = 5;

// Lets Enter tell a window without a default button from one whose visible default button is
// disabled. TabStops can't show this, as it leaves disabled controls out.
bool ShowsDisabledDefault(Node& window) {
  bool found = false;
  window.ForEach([&](const Node& node) { found |= node.Has(ui::kDefault) && node.IsVisible() && !node.IsEnabled(); });
  return found;
}

}  // namespace

std::unique_ptr<WindowNode> WindowNode::Make(Desktop& desktop, Client& owner, Node* parent,
                                             const protocol::WindowSpec& spec) {
  // The node starts hidden whatever the spec says. The constructor gets the unchanged spec as well
  // and reads from it whether to show the window later.
  const protocol::ControlSpec base{
      .kind = ui::kWindow, .id = spec.id, .text = spec.title, .style = spec.style | ui::kHidden};
  // The constructor is private, so std::make_unique can't reach it.
  std::unique_ptr<WindowNode> window(new WindowNode({desktop, parent, &owner, base}, spec));
  window->Arrange();
  for (const protocol::ControlSpec& control : spec.controls) window->AddControl(control);
  return window;
}

// Without a landscape size, the one size serves both orientations. The client area is a Qt child
// of the node's widget, which deletes it.
WindowNode::WindowNode(const Birth& birth, const protocol::WindowSpec& spec)
    : PaintedNode(birth),
      topmost(Has(ui::kTopmost)),
      role_(spec.role),
      class_name_(ToQt(spec.class_name)),
      icon_(ToQt(spec.icon)),
      sizes_{ToQt(spec.size), ToQt(spec.landscape.IsEmpty() ? spec.size : spec.landscape)},
      client_area_(new QWidget(&widget())),
      show_when_created_((spec.style & ui::kHidden) == 0) {
  const ui::Color usual = IsDialog() || role_ == ui::Role::kPage ? ui::kFaceColor : ui::kWhite;
  background_ = ToQt(spec.background == ui::kNoColor ? usual : spec.background);
}

void WindowNode::FinishCreation() {
  // Set before SizeChanged, which tells the client nothing until then. The client thus learns its
  // size before the window is shown.
  created_ = true;
  SizeChanged();
  // A call of Show before this point clears the flag, so a window hidden in the meantime stays
  // hidden.
  if (show_when_created_) Show(true);
}

void WindowNode::Show(bool shown) {
  show_when_created_ = false;
  // Has to be worked out before Node::Show changes the state.
  const bool appears = shown && !IsShown();
  Node::Show(shown);
  if (!parent()) {
    desktop_.ShownOrHidden(*this);
  } else if (appears && role_ == ui::Role::kPage) {
    // While a page is hidden, RememberFocus stops at the page. On appearing, it hands its focus up
    // to the parent.
    RememberFocus(Focus());
  }
}

// ---- Geometry ----

bool WindowNode::HasCaption() const {
  return !parent() && (Has(ui::kCaption) || (IsDialog() && !Has(ui::kBorderless)));
}

// A captioned window gets a border too, unless its wanted size is empty, which means that it fills
// the work area.
bool WindowNode::HasBorder() const { return Has(ui::kBorder) || (HasCaption() && !WantedClientSize().isEmpty()); }

// The comparison serves as index: false is 0, portrait, and true is 1, landscape.
QSize WindowNode::WantedClientSize() const { return sizes_[desktop_.orientation() == ui::Orientation::kLandscape]; }

QRect WindowNode::ClientRect() const {
  const int border = HasBorder() ? 1 : 0;
  // The caption takes the place of the top border and is not added to it. With a border, an area
  // 200 wide leaves a client 198 wide, starting at x = 1.
  const QRect client = Area().adjusted(border, HasCaption() ? ui::kCaptionHeight : border, -border, -border);
  // A window smaller than its frame would give a negative size; it becomes 0 instead.
  return {client.topLeft(), client.size().expandedTo({0, 0})};
}

void WindowNode::Resize(QSize client_size) {
  sizes_ = {client_size, client_size};
  // WantedBounds prefers own bounds to the sizes, so they must go before Arrange or the new size
  // would have no effect.
  DropOwnBounds();
  Arrange();
}

void WindowNode::TakeLayout(QSize client_size, const std::vector<protocol::ControlSpec>& twins,
                            ui::Orientation orientation) {
  std::set<const Node*> placed;
  for (const protocol::ControlSpec& twin : twins) {
    // A child is used once, so repeated ids pair up in order: the second twin with id 5 gets the
    // second child with id 5. The insertion must stay behind the id test, or children that don't
    // match would count as used.
    const auto control = std::ranges::find_if(
        children(), [&](const auto& child) { return child->id() == twin.id && placed.insert(child.get()).second; });
    // A twin with a default rectangle leaves its control where it is, yet still uses up that
    // child.
    if (control != children().end() && twin.bounds != ui::Rect{}) (*control)->Place(ToQt(twin.bounds), orientation);
  }
  sizes_[orientation == ui::Orientation::kLandscape] = client_size;
  Arrange();
}

QRect WindowNode::WantedBounds() const {
  if (parent()) return Node::WantedBounds();
  if (OwnBounds()) {
    // A place that was chosen for the other orientation may lie off the screen.
    const QSize spare = (desktop_.root().size() - OwnBounds()->size()).expandedTo({0, 0});
    // For a 100x80 window at y = 230 on a root of 320x240, spare is 220x160, so y becomes 160. A
    // window larger than the root gets 0 at most.
    return {{std::min(OwnBounds()->x(), spare.width()), std::min(OwnBounds()->y(), spare.height())},
            OwnBounds()->size()};
  }
  const QRect work_area = desktop_.WorkArea();
  const QSize client = WantedClientSize();
  if (client.isEmpty()) return work_area;
  const int border = HasBorder() ? 1 : 0;
  // The counterpart of ClientRect: a border left and right, one below, and the caption or a border
  // on top.
  const QSize frame(2 * border, border + (HasCaption() ? ui::kCaptionHeight : border));
  const QSize size = (client + frame).boundedTo(work_area.size());
  return {{(work_area.width() - size.width()) / 2, (work_area.height() - size.height()) / 2}, size};
}

QRect WindowNode::Dock(const Node& child) const {
  const QRect all = client_area_->rect();
  switch (child.kind()) {
    case ui::kStatusBar: return all.adjusted(0, all.height() - ui::kStatusBarHeight, 0, 0);
    case ui::kTabRow: return {0, 0, all.width(), ui::kTabRowHeight};
    case ui::kTaskBar: return all;
    case ui::kWindow:
      // Pages begin below the tab row; other child windows fill the client area.
      return all.adjusted(0, static_cast<const WindowNode&>(child).role_ == ui::Role::kPage ? ui::kTabRowHeight : 0, 0,
                          0);
    case ui::kCommandBar:
    case ui::kCommandBands: return StackedBar(*this, child, all.width());
    default: return {};
  }
}

void WindowNode::SizeChanged() {
  client_area_->setGeometry(ClientRect());
  if (created_) Tell(protocol::Resized{FromQt(ClientRect().size())});
}

// ---- Caption ----

std::vector<PaintedNode::Spot> WindowNode::Adornments(ui::Style buttons, QRect strip) {
  constexpr int kHeight = 16;
  constexpr int kGap = 2;
  std::vector<Spot> spots;
  // QRect::right() is the last column inside, hence the + 1. From here the buttons are laid out
  // leftwards.
  int right = strip.right() + 1;
  const auto add = [&](const QString& text, int width, int spot_id, std::function<void()> action) {
    right -= width + kGap;
    spots.push_back({"button",
                     text,
                     {right, strip.top() + (strip.height() - kHeight) / 2, width, kHeight},
                     std::move(action),
                     spot_id});
  };
  if ((buttons & ui::kNoCloseButton) == 0) {
    // In a dialog, the button acts as Cancel and a disabled Cancel button blocks it. Other windows
    // get a close message.
    add("×", 18, ui::kCancel,
        [this] { IsDialog() ? CommandUnlessDisabled(ui::kCancel) : Tell(ui::Message{ui::kCloseMessage}); });
  }
  if (buttons & ui::kOkButton) add("OK", 24, ui::kOk, [this] { CommandUnlessDisabled(ui::kOk); });
  if (buttons & ui::kHelpButton) add("?", 18, ui::kNoId, [this] { Tell(protocol::Signal::kHelp); });
  return spots;
}

void WindowNode::PaintAdornment(QPainter& painter, const Spot& spot, bool pressed) {
  DrawFace(painter, spot.bounds, pressed);
  if (spot.id != ui::kCancel) return DrawLine(painter, spot.bounds, spot.text, Qt::black, Qt::AlignHCenter);
  // Leaves a square, so the strokes run at 45 degrees: a button of 18x16 gives a cross of 7x7.
  const QRectF cross = QRectF(spot.bounds).adjusted(5.5, 4.5, -5.5, -4.5);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.4));
  painter.drawLine(cross.topLeft(), cross.bottomRight());
  painter.drawLine(cross.bottomLeft(), cross.topRight());
  painter.restore();
}

std::vector<PaintedNode::Spot> WindowNode::Spots() {
  if (!HasCaption()) return {};
  ui::Style buttons = ui::kPlain;
  for (const ui::Style flag : {ui::kNoCloseButton, ui::kOkButton, ui::kHelpButton}) {
    if (Has(flag)) buttons = buttons | flag;
  }
  // In an area 240 wide, the strip ends at 239: "×" starts at 219, "OK" at 193 and "?" at 173.
  return Adornments(buttons, {0, 0, Area().width() - 1, ui::kCaptionHeight});
}

void WindowNode::Paint(QPainter& painter) const {
  if (HasCaption()) {
    QRect caption(0, 0, Area().width(), ui::kCaptionHeight);
    const QColor color = desktop_.foreground() == this ? ToQt(ui::kHighlightColor) : kInactiveCaption;
    QLinearGradient shading(caption.topLeft(), caption.bottomLeft());
    shading.setColorAt(0, color.lighter(120));
    shading.setColorAt(1, color);
    painter.fillRect(caption, shading);
    painter.setFont(ToQt(ui::Font{}));
    size_t index = 0;
    for (const Spot& spot : SpotsToShow()) {
      // The index counts in the order of the spots, so it must advance with each one.
      PaintAdornment(painter, spot, IsPressed(index++));
      // Spots run from right to left, so the last one sets where the title must end.
      caption.setRight(spot.bounds.left() - 2);
    }
    DrawLine(painter, caption.adjusted(kTitleIndent, 0, 0, 0), Text(), Qt::white);
  }
  // Comes last, as the caption's shading covers the full width and would paint over the outline.
  if (HasBorder()) DrawOutline(painter, Area(), kFrameColor);
}

std::optional<protocol::Event::Body> WindowNode::PaintRequest(QRect invalid) const {
  return protocol::Paint{FromQt(invalid)};
}

void WindowNode::Stylus(Touch touch, QPoint at) {
  const bool starts = touch == Touch::kDown || touch == Touch::kDoubleTap;
  // A new touch goes by its place: outside the client area, the frame handles it. Later touches
  // stay with the frame as long as it tracks a spot, even when the stylus slides into the client
  // area.
  if (starts ? !ClientRect().contains(at) : IsTrackingSpot()) return PaintedNode::Stylus(touch, at);
  Tell(ui::StylusEvent{touch, FromQt(at - ClientRect().topLeft())});
}

// ---- Focus and keys ----

std::vector<Node*> WindowNode::TabStops() {
  std::vector<Node*> stops;
  const std::function<void(const Node&)> collect = [&](const Node& container) {
    for (const auto& child : container.children()) {
      if (!child->IsShown() || !child->IsEnabled()) continue;
      if (child->TakesFocus() && !child->Bounds().isEmpty()) stops.push_back(child.get());
      if (child->kind() == ui::kWindow) collect(*child);
    }
  };
  collect(*this);
  return stops;
}

Node& WindowNode::Focus() {
  // Climbs from the node to this window. A null node, a hidden or disabled one on the way, or one
  // outside this window fails; this window itself passes without a check.
  const auto is_usable = [this](const Node* node) {
    while (node && node != this && node->IsShown() && node->IsEnabled()) node = node->parent();
    return node == this;
  };
  if (Node* remembered = desktop_.Find(focus_); is_usable(remembered)) return *remembered;

  Node* chosen = this;
  const auto inner = std::ranges::find_if(
      children(), [&](const auto& child) { return child->kind() == ui::kWindow && is_usable(child.get()); });
  // A window that is no dialog and never had a focus stored keeps the focus itself instead of
  // passing it to a child window.
  if (inner != children().end() && (IsDialog() || focus_ != 0)) {
    chosen = &(*inner)->Window().Focus();
  } else if (const std::vector<Node*> stops = TabStops(); !stops.empty() && (IsDialog() || role_ == ui::Role::kPage)) {
    chosen = stops.front();
    chosen->EnteredByKey();
  }
  // Stored so that the next call finds the same node and doesn't call EnteredByKey again.
  focus_ = chosen->ref();
  return *chosen;
}

void WindowNode::RememberFocus(const Node& node) {
  focus_ = node.ref();
  if (parent() && IsShown()) parent()->Window().RememberFocus(node);
}

void WindowNode::FocusChanged(bool focused) {
  if (focused) Signal(protocol::Signal::kFocus);
}

void WindowNode::MoveFocus(int step) {
  const std::vector<Node*> stops = TabStops();
  if (stops.empty()) return;
  const auto count = std::ssize(stops);
  const auto present = std::ranges::find(stops, &Focus()) - stops.begin();
  // Adding count keeps the remainder from going negative: with three stops, -1 from stop 0 gives
  // 2, and +1 from stop 2 gives 0. If the focus is on no stop, either direction leads to the
  // first.
  Node& next = *stops[present == count ? 0 : (present + count + step) % count];
  // The stop may lie in a nested window, which must remember it too; from there it travels up to
  // this one.
  next.Window().RememberFocus(next);
  next.EnteredByKey();
}

void WindowNode::CommandUnlessDisabled(int command) {
  const Node* button = desktop_.Find(FindItem(command));
  // A missing button, or another kind of control with that id, doesn't hold the command back.
  if (!button || button->kind() != ui::kButton || button->IsEnabled()) Command(command);
}

bool WindowNode::Key(const ui::KeyEvent& event) {
  using enum ui::Key;
  if (event.key == kF1 && role_ != ui::Role::kPage) {
    Tell(protocol::Signal::kHelp);
    return true;
  }
  // A child window handles F1 at most, and a page not even that. The keys below belong to the
  // top-level window.
  if (parent()) return false;
  if (event.key == kTab) MoveFocus(event.modifiers.shift ? -1 : 1);
  // Outside dialogs, other keys count as handled but do nothing.
  if (!IsDialog()) return true;

  if (event.key == kUp || event.key == kLeft) MoveFocus(-1);
  if (event.key == kDown || event.key == kRight) MoveFocus(1);
  if (event.key == kEscape) CommandUnlessDisabled(ui::kCancel);
  if (event.key == kEnter) {
    const std::vector<Node*> stops = TabStops();
    // Enter goes to the first default control among the stops. Failing that, it means OK, unless a
    // visible default button is disabled: then nothing happens.
    const auto preset = std::ranges::find_if(stops, [](const Node* stop) { return stop->Has(ui::kDefault); });
    if (preset != stops.end()) {
      (*preset)->Key(event);
    } else if (!ShowsDisabledDefault(*this)) {
      CommandUnlessDisabled(ui::kOk);
    }
  }
  return true;
}

void WindowNode::Detail(Element& element) const {
  PaintedNode::Detail(element);
  element.class_name = class_name_.toStdString();
  if (IsDialog()) element.kind = "dialog";
  if (role_ == ui::Role::kPage) element.kind = "page";
  // What follows describes top-level windows only.
  if (parent()) return;
  element.program = ToQt(owner()->program).toStdString();
  element.active = desktop_.foreground() == this;
  element.topmost = topmost;
  element.enabled = desktop_.TakesInput(*this);
}

}  // namespace screen
