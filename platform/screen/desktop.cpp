#include "platform/screen/desktop.h"

#include <QApplication>
#include <ranges>

namespace screen {
namespace {

constexpr QColor kWallpaper{0x3C, 0x64, 0x8C};

bool CanBeActive(const WindowNode& window) { return window.IsShown() && !window.Has(ui::kNeverActive); }

void PaintWaitCursor(QImage& picture) {
  constexpr int kRadius = 10;
  constexpr int kQuarterTurn = 90 * 16;
  const QRect dial(picture.rect().center() - QPoint(kRadius, kRadius), QSize(2 * kRadius, 2 * kRadius));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::white);
  painter.drawEllipse(dial);
  painter.setBrush(ToQt(ui::kHighlightColor));
  painter.drawPie(dial, 0, kQuarterTurn);
  painter.drawPie(dial, 2 * kQuarterTurn, kQuarterTurn);
}

}  // namespace

Desktop::Desktop() {
  // The widgets are painted only when somebody looks.
  root_.setAttribute(Qt::WA_DontShowOnScreen);
  root_.setUpdatesEnabled(false);
  Rearrange(true);
  root_.show();
}

Desktop::~Desktop() = default;

// ---- Nodes ----

Ref Desktop::Enrol(Node& node) { return nodes_.emplace(NextNumber(), &node).first->first; }

Node* Desktop::Find(Ref ref) const {
  const auto found = nodes_.find(ref);
  return found == nodes_.end() ? nullptr : found->second;
}

Ref Desktop::CreateWindow(Client& client, const protocol::WindowSpec& spec) {
  if (spec.role == ui::Role::kChild || spec.role == ui::Role::kPage) {
    auto& parent = Get<WindowNode>(spec.parent_or_owner);
    return parent.Adopt(WindowNode::Make(*this, client, &parent, spec)).ref();
  }
  // A message must still be shown when the window that it was meant for has gone.
  Node* named = Find(spec.parent_or_owner);
  const WindowNode* owner = named && named->owner() ? &named->TopLevel() : nullptr;
  if (!owner && spec.role == ui::Role::kModalDialog) owner = FrontOf(client);

  WindowNode& window = **windows_.insert(windows_.begin(), WindowNode::Make(*this, client, nullptr, spec));
  window.owner_window = owner ? owner->ref() : 0;
  Restack();
  return window.ref();
}

void Desktop::Destroy(Node& node) {
  const auto is_owned = [&](const WindowNode& window) { return window.owner_window == node.ref(); };
  while (WindowNode* owned = Frontmost(is_owned)) Destroy(*owned);

  std::vector<std::pair<Client*, Ref>> gone;
  node.ForEach([&](Node& inner) {
    if (inner.kind() == ui::kWindow) gone.emplace_back(inner.owner(), inner.ref());
    std::erase_if(tray, [&](const TrayIcon& icon) { return icon.entry.window == inner.ref(); });
    menus_.CancelIfFrom(inner.ref());
  });
  for (const auto& [client, ref] : gone) client->Tell({ref, protocol::Signal::kDestroyed});

  if (node.parent()) return node.parent()->Remove(node);
  if (foreground_ == &node) {
    foreground_ = nullptr;
    ActivateSuccessor(node.Window());
  }
  std::erase_if(windows_, [&](const auto& window) { return window.get() == &node; });
  Rearrange(false);
}

void Desktop::DestroyAllOf(const Client& client) {
  menus_.CancelIfOf(client);
  const auto is_theirs = [&](const auto& entry) { return entry.second->owner() == &client; };
  for (auto next = std::ranges::find_if(nodes_, is_theirs); next != nodes_.end();
       next = std::ranges::find_if(nodes_, is_theirs)) {
    Destroy(*next->second);
  }
}

// ---- Top-level windows ----

WindowNode* Desktop::Frontmost(const std::function<bool(const WindowNode&)>& fits) const {
  const auto found = std::ranges::find_if(windows_, [&](const auto& window) { return fits(*window); });
  return found == windows_.end() ? nullptr : found->get();
}

Ref Desktop::FindWindow(const QString& class_name, const QString& title) const {
  const auto matches = [](const QString& wanted, const QString& actual) {
    return wanted.isEmpty() || wanted.compare(actual, Qt::CaseInsensitive) == 0;
  };
  const WindowNode* found = Frontmost([&](const WindowNode& window) {
    return matches(class_name, window.class_name()) && matches(title, window.Text());
  });
  return found ? found->ref() : 0;
}

WindowNode* Desktop::FrontOf(const Client& client) const {
  if (foreground_ && foreground_->owner() == &client) return foreground_;
  return Frontmost([&](const WindowNode& window) { return window.owner() == &client && CanBeActive(window); });
}

WindowNode* Desktop::OwnerOf(const WindowNode& window) const {
  return static_cast<WindowNode*>(Find(window.owner_window));
}

bool Desktop::IsTopmost(const WindowNode& window) const {
  const WindowNode* owner = OwnerOf(window);
  return window.topmost || (owner && IsTopmost(*owner));
}

bool Desktop::TakesInput(const WindowNode& window) const {
  return window.IsEnabled() &&
         !Frontmost([&](const WindowNode& other) { return other.IsModal() && other.owner_window == window.ref(); });
}

// Brings a window to the front, and before it those that it owns, in the order they had.
void Desktop::MoveToFront(const WindowNode& window) {
  const auto place = std::ranges::find(windows_, &window, &std::unique_ptr<WindowNode>::get);
  std::rotate(windows_.begin(), place, place + 1);
  std::vector<const WindowNode*> owned;
  for (const auto& other : windows_ | std::views::reverse) {
    if (other->owner_window == window.ref()) owned.push_back(other.get());
  }
  for (const WindowNode* other : owned) MoveToFront(*other);
}

void Desktop::Restack() {
  std::ranges::stable_partition(windows_, [this](const auto& window) { return IsTopmost(*window); });
  for (const auto& window : windows_ | std::views::reverse) window->widget().raise();
  menus_.Raise();
}

void Desktop::Raise(const WindowNode& window) {
  if (const WindowNode* owner = OwnerOf(window)) Raise(*owner);
  MoveToFront(window);
  Restack();
}

void Desktop::Activate(WindowNode* window) {
  const auto blocks_it = [&](const WindowNode& other) {
    return other.IsModal() && other.owner_window == window->ref() && CanBeActive(other);
  };
  if (WindowNode* dialog = window ? Frontmost(blocks_it) : nullptr) return Activate(dialog);

  if (window) Raise(*window);
  if (window == foreground_) return;
  menus_.Cancel();
  if (foreground_) foreground_->Signal(protocol::Signal::kDeactivated);
  foreground_ = window;
  if (foreground_) foreground_->Signal(protocol::Signal::kActivated);
}

void Desktop::ActivateSuccessor(WindowNode& leaving) {
  const auto fits = [&](const WindowNode& window) { return &window != &leaving && CanBeActive(window); };
  WindowNode* owner = OwnerOf(leaving);
  // The leaving window must no longer count as its owner's modal dialog.
  leaving.Node::Show(false);
  Activate(owner && fits(*owner) ? owner : Frontmost(fits));
}

void Desktop::ShownOrHidden(WindowNode& window) {
  if (CanBeActive(window)) {
    Activate(&window);
  } else if (window.IsShown()) {
    Raise(window);
  } else if (foreground_ == &window) {
    ActivateSuccessor(window);
  }
  Rearrange(false);
}

void Desktop::BringToFront(WindowNode& window) {
  const auto stands_in = [&](const WindowNode& other) {
    if (!CanBeActive(other)) return false;
    return window.IsShown() ? other.owner_window == window.ref()
                            : other.owner()->process() == window.owner()->process();
  };
  if (WindowNode* other = Frontmost(stands_in)) return BringToFront(*other);
  if (window.IsShown()) ShownOrHidden(window);
}

void Desktop::SetTopmost(WindowNode& window, bool topmost) {
  window.topmost = topmost;
  Raise(window);
}

// ---- Focus and stylus ----

void Desktop::SettleFocus() {
  const auto wanted = [this] { return foreground_ ? &foreground_->Focus() : nullptr; };
  if (Node* old = Find(focus_); old && old != wanted()) {
    focus_ = 0;
    // An edit keeps its selection while another window is in front.
    if (&old->TopLevel() != foreground_) QApplication::setActiveWindow(nullptr);
    old->FocusChanged(false);
  }
  Node* node = wanted();
  if (!node) return;
  if (QApplication::activeWindow() != &root_ || !node->widget().hasFocus()) {
    QApplication::setActiveWindow(&root_);
    node->widget().setFocus();
  }
  if (std::exchange(focus_, node->ref()) != node->ref()) node->FocusChanged(true);
}

Node* Desktop::NodeAt(QPoint at) const {
  if (Node* menu = menus_.NodeAt(at)) return menu;
  for (const auto& window : windows_) {
    if (Node* found = window->NodeAt(at)) return found;
  }
  return nullptr;
}

void Desktop::AsUser(const std::function<void()>& action) {
  const Cause before = std::exchange(cause_, Cause::kUser);
  action();
  cause_ = before;
}

void Desktop::Stylus(Touch touch, QPoint at) {
  if (touch == Touch::kDown || touch == Touch::kDoubleTap) {
    root_.setAttribute(Qt::WA_KeyboardFocusChange, false);
    Node* node = NodeAt(at);
    const Ref previous = std::exchange(touched_, 0);
    // A tap beside an open menu only closes it.
    if (menus_.IsOpen() && !menus_.NodeAt(at)) return AsUser([this] { menus_.Cancel(); });
    if (!node) return;
    if (node->owner()) {
      WindowNode& window = node->TopLevel();
      if (CanBeActive(window)) Activate(&window);
      if (!TakesInput(window) || !node->IsUsable()) return SettleFocus();
      if (node->TakesFocus()) node->Window().RememberFocus(*node);
      SettleFocus();
    }
    touched_ = node->ref();
    if (touched_ != previous) touch = Touch::kDown;
  }
  if (Node* node = Find(touched_)) AsUser([&] { node->Stylus(touch, at - node->ToScreen({})); });
  SettleFocus();
}

void Desktop::Hold(QPoint at) {
  if (Node* node = Find(touched_)) AsUser([&] { node->Hold(at - node->ToScreen({})); });
}

// ---- The display ----

ui::Orientation Desktop::orientation() const {
  const bool turned = rotation_ == ui::Rotation::k90 || rotation_ == ui::Rotation::k270;
  return turned ? ui::Orientation::kLandscape : ui::Orientation::kPortrait;
}

void Desktop::SetRotation(ui::Rotation rotation) {
  using enum ui::Rotation;
  if (rotation != k0 && rotation != k90 && rotation != k180 && rotation != k270)
    throw Refusal{os::Error::kInvalidParameter};
  if (std::exchange(rotation_, rotation) != rotation) Rearrange(true);
}

void Desktop::Rearrange(bool turned) {
  const bool task_bar = Frontmost([](const WindowNode& window) {
    return window.IsShown() && !window.children().empty() && window.children().front()->kind() == ui::kTaskBar;
  });
  const QSize size = ToQt(orientation() == ui::Orientation::kLandscape ? ui::kLandscapeScreen : ui::kPortraitScreen);
  const QRect area({}, size - QSize(0, task_bar ? ui::kTaskBarHeight : 0));
  if (std::exchange(work_area_, area) == area && !turned) return;

  menus_.Cancel();
  root_.resize(size);
  for (const auto& window : windows_) {
    window->Arrange();
    window->ForEach([](Node& node) {
      if (node.kind() == ui::kWindow) node.Window().Signal(protocol::Signal::kSettingChange);
    });
  }
}

QImage Desktop::Render(bool wait_cursor) {
  QImage picture(root_.size(), QImage::Format_RGB32);
  picture.fill(kWallpaper);
  SettleFocus();
  root_.setUpdatesEnabled(true);
  root_.render(&picture, {}, {}, QWidget::DrawChildren);
  root_.setUpdatesEnabled(false);
  if (wait_cursor) PaintWaitCursor(picture);
  return picture;
}

}  // namespace screen
