// The command bar and the holder of bands, the status bar and the task bar.
#include "platform/screen/controls.h"
#include "platform/shell/shell.h"

namespace screen {
namespace {

ui::MenuItem* FindMenuItem(ui::Menu& menu, int id) {
  for (ui::MenuItem& item : menu) {
    if (item.id == id) return &item;
    if (ui::MenuItem* inner = FindMenuItem(item.submenu, id)) return inner;
  }
  return nullptr;
}

int BarHeight(const Node& bar) {
  if (bar.kind() != ui::kCommandBands) return bar.Has(ui::kBand) ? ui::kBandHeight : ui::kCommandBarHeight;
  int height = 0;
  for (const auto& band : bar.children()) {
    if (band->IsShown() && band->kind() == ui::kCommandBar) height += BarHeight(*band);
  }
  return height;
}

void PaintBarBackground(QPainter& painter, QRect area, int edge_y) {
  QLinearGradient shading(area.topLeft(), area.bottomLeft());
  shading.setColorAt(0, QColor(0xF6F6F6));
  shading.setColorAt(1, QColor(0xDCDCDC));
  painter.fillRect(area, shading);
  painter.fillRect(0, edge_y, area.width(), 1, kLineColor);
}

class CommandBar : public PaintedNode {
 public:
  explicit CommandBar(const Birth& birth) : PaintedNode(birth) {}

  void SetMenu(const ui::Menu& menu) {
    menu_ = menu;
    ArrangeChildren();
  }
  void EnableMenuItem(int item_id, bool enabled) { MenuItem(item_id).enabled = enabled; }
  void CheckMenuItem(int item_id, bool checked) { MenuItem(item_id).checked = checked; }

  void DropMenu(int index) {
    if (index < 0 || index >= std::ssize(menu_) || !IsVisible() || !desktop_.TakesInput(TopLevel())) return;
    const auto done = [this](int choice) {
      if (choice != 0) Command(choice);
    };
    desktop_.menus().Open({.menu = menu_[index].submenu,
                           .beside = TitleBounds(index).translated(ToScreen({})),
                           .source = this,
                           .done = done});
    dropped_ = index;
  }

  void AddTools(const std::vector<protocol::ToolSpec>& tools) {
    for (const protocol::ToolSpec& tool : tools) {
      if (tool.id == 0) {
        AddControl({.kind = ui::kSeparator});
        continue;
      }
      Node& button = Adopt(
          MakeTool({desktop_, this, owner(), {.kind = ui::kButton, .id = tool.id, .text = tool.text}}, ToQt(tool.tip)));
      button.SetIcon(ToQt(tool.icon), {});
      if (tool.stretch) stretched_ = button.ref();
    }
    ArrangeChildren();
  }

  void AddAdornments(ui::Style buttons) {
    adornments_ = buttons;
    ArrangeChildren();
  }

 private:
  static constexpr int kMargin = 2;
  static constexpr int kTitlePadding = 6;
  static constexpr int kToolWidth = 24;
  static constexpr int kSeparatorWidth = 6;
  static constexpr int kGapAfterStretch = 3;

  ui::MenuItem& MenuItem(int item_id) {
    ui::MenuItem* item = FindMenuItem(menu_, item_id);
    if (!item) throw Refusal{os::Error::kInvalidParameter};
    return *item;
  }

  QRect Row(int left, int width) const { return {left, 1, width, Area().height() - 3}; }

  // The index after the last gives where the tools start.
  QRect TitleBounds(int index) const {
    const auto width_of = [this](int title) {
      return title < std::ssize(menu_) ? TextWidth(MenuText(menu_[title]), widget().font()) + 2 * kTitlePadding : 0;
    };
    int left = kMargin;
    for (int before = 0; before < index; ++before) left += width_of(before);
    return Row(left, width_of(index));
  }

  int WidthOf(const Node& tool) const {
    if (!tool.IsShown() || tool.ref() == stretched_) return 0;
    if (tool.kind() == ui::kSeparator) return kSeparatorWidth;
    return kToolWidth + (tool.Text().isEmpty() ? 0 : TextWidth(tool.Text(), widget().font()) + kTitlePadding);
  }

  QRect Dock(const Node& child) const override {
    const std::vector<Spot> spots = SpotsToShow();
    int left = TitleBounds(static_cast<int>(menu_.size())).left();
    int spare = (spots.size() > menu_.size() ? spots.back().bounds.left() : Area().width()) - kGapAfterStretch - left;
    for (const auto& tool : children()) spare -= WidthOf(*tool);
    for (const auto& tool : children()) {
      const int width = tool->ref() == stretched_ && tool->IsShown() ? std::max(0, spare) : WidthOf(*tool);
      if (tool.get() == &child) return Row(left, width);
      left += width;
    }
    return {};
  }

  std::vector<Spot> Spots() override {
    std::vector<Spot> spots;
    for (int index = 0; index < std::ssize(menu_); ++index) {
      const bool open = desktop_.menus().IsOpenFrom(*this) && dropped_ == index;
      const auto announce = [this, index] { Tell(protocol::MenuOpening{ref(), index}); };
      spots.push_back({"item", MenuText(menu_[index]), TitleBounds(index), announce, ui::kNoId, open});
    }
    if (adornments_) {
      std::ranges::move(Window().Adornments(*adornments_, Area().adjusted(0, 0, -1, -1)), std::back_inserter(spots));
    }
    return spots;
  }

  void Paint(QPainter& painter) const override {
    PaintBarBackground(painter, Area(), Area().bottom());
    const std::vector<Spot> spots = SpotsToShow();
    for (size_t index = 0; index < spots.size(); ++index) {
      if (index >= menu_.size()) {
        WindowNode::PaintAdornment(painter, spots[index], IsPressed(index));
        continue;
      }
      const bool lit = spots[index].selected || IsPressed(index);
      if (lit) painter.fillRect(spots[index].bounds, ToQt(ui::kHighlightColor));
      DrawLine(painter, spots[index].bounds, spots[index].text, lit ? Qt::white : TextColor(), Qt::AlignHCenter);
    }
  }

  void Detail(Element& element) const override {
    const size_t first_title = element.children.size();
    PaintedNode::Detail(element);
    for (size_t index = 0; index < menu_.size(); ++index)
      DescribeClosedMenu(menu_[index].submenu, element.children[first_title + index]);
  }

  ui::Menu menu_;
  int dropped_ = 0;
  Ref stretched_ = 0;
  std::optional<ui::Style> adornments_;
};

// Its bands cover it, and it is as high as they are.
class CommandBands : public PaintedNode {
 public:
  explicit CommandBands(const Birth& birth) : PaintedNode(birth) {}

 private:
  QRect Dock(const Node& child) const override {
    return child.kind() == ui::kCommandBar ? StackedBar(*this, child, Area().width()) : QRect();
  }
  void DockChanged() override { parent()->ArrangeChildren(); }
  void Paint(QPainter&) const override {}
};

class StatusBar : public PaintedNode {
 public:
  explicit StatusBar(const Birth& birth) : PaintedNode(birth), texts_{Node::Text()} {}

  QString Text() const override { return texts_.front(); }
  void SetText(const QString& text) override { texts_.front() = text; }

  void SetParts(const std::vector<int>& widths) {
    widths_ = widths;
    texts_.resize(std::ssize(widths) + 1);
  }

  void SetPartText(int part, const QString& text) {
    if (part < 0 || part >= texts_.size()) throw Refusal{os::Error::kInvalidParameter};
    texts_[part] = text;
  }

 private:
  std::vector<Spot> Spots() override {
    std::vector<Spot> spots(texts_.size());
    int right = Area().width();
    for (auto part = texts_.size() - 1; part >= 0; --part) {
      const int width = part == 0 ? right : std::clamp(widths_[part - 1], 0, right);
      right -= width;
      spots[part] = {"part", texts_[part], {right, 1, width, Area().height() - 1}};
    }
    return spots;
  }

  void Paint(QPainter& painter) const override {
    PaintBarBackground(painter, Area(), 0);
    for (const Spot& part : SpotsToShow()) {
      if (part.bounds.left() > 0) painter.fillRect(part.bounds.left(), 4, 1, Area().height() - 7, kLineColor);
      DrawLine(painter, part.bounds.adjusted(part.bounds.left() > 0 ? 5 : 2, 0, 0, 0), part.text, TextColor());
    }
  }

  QStringList texts_;
  std::vector<int> widths_;
};

// The start button, whose command is the bar's id, a button for each program's window, and the tray.
class TaskBar : public PaintedNode {
 public:
  explicit TaskBar(const Birth& birth) : PaintedNode(birth) {}

 private:
  static constexpr int kGap = 2;
  static constexpr int kPadding = 4;
  static constexpr int kTraySlot = 18;
  static constexpr int kWidestTask = 140;

  QRect Row(int left, int width) const { return {left, 3, width, Area().height() - 5}; }

  std::vector<WindowNode*> Tasks() const {
    std::vector<WindowNode*> tasks;
    for (const auto& window : desktop_.windows()) {
      const Node* owning = desktop_.Find(window->owner_window);
      if (window->IsShown() && !(owning && owning->IsShown()) && !window->Has(ui::kNeverActive))
        tasks.push_back(window.get());
    }
    std::ranges::sort(tasks, {}, &Node::ref);
    return tasks;
  }

  void TapTrayIcon(const protocol::TrayEntry& entry) const {
    for (const uint32_t action : {shell::kTrayPressed, shell::kTrayReleased}) {
      desktop_.Find(entry.window)
          ->owner()
          ->Queue({entry.window, ui::Message{entry.message, entry.id, action}}, Cause::kUser);
    }
  }

  // The start button, then the tasks, then the tray.
  std::vector<Spot> Spots() override {
    const QRect start = Row(kGap, TextWidth(Text(), widget().font()) + 3 * kPadding);
    std::vector<Spot> spots{{"button", Text(), start, [this] { Command(id()); }}};

    const int tray_left = Area().width() - kGap - kTraySlot * static_cast<int>(desktop_.tray.size());
    const std::vector<WindowNode*> tasks = Tasks();
    int left = start.right() + 1 + kGap;
    const int step = std::clamp((tray_left - left) / std::max(1, static_cast<int>(tasks.size())), kGap, kWidestTask);
    for (WindowNode* task : tasks) {
      const WindowNode* active = desktop_.foreground();
      const bool current = active && (active == task || active->owner_window == task->ref());
      spots.push_back({"task", task->Text(), Row(left, step - kGap), [this, task] { desktop_.BringToFront(*task); },
                       ui::kNoId, current});
      left += step;
    }

    left = tray_left;
    for (const Desktop::TrayIcon& icon : desktop_.tray) {
      spots.push_back(
          {"tray", ToQt(icon.entry.tip), Row(left, kTraySlot), [this, entry = icon.entry] { TapTrayIcon(entry); }});
      left += kTraySlot;
    }
    return spots;
  }

  void Paint(QPainter& painter) const override {
    PaintBarBackground(painter, Area(), 0);
    const std::vector<Spot> spots = SpotsToShow();
    DrawFace(painter, spots[0].bounds, IsPressed(0));
    DrawLine(painter, spots[0].bounds, spots[0].text, ToQt(ui::kHighlightColor).darker(), Qt::AlignHCenter);

    size_t index = 1;
    for (const WindowNode* task : Tasks()) {
      const Spot& spot = spots[index];
      DrawFace(painter, spot.bounds, spot.selected || IsPressed(index));
      const int icon_width = task->icon().isNull() ? 0 : kIconSide + kGap;
      DrawIcon(painter, QRect(spot.bounds.left() + 3, spot.bounds.top() + 2, kIconSide, kIconSide) & spot.bounds,
               task->icon());
      DrawLine(painter, spot.bounds.adjusted(kPadding + icon_width, 0, -kGap, 0), spot.text, Qt::black);
      ++index;
    }
    for (const Desktop::TrayIcon& icon : desktop_.tray)
      DrawIcon(painter, spots[index++].bounds.adjusted(1, 2, -1, -2), icon.image);
  }
};

}  // namespace

QRect StackedBar(const Node& holder, const Node& bar, int width) {
  int top = 0;
  for (const auto& above : holder.children()) {
    if (above.get() == &bar) break;
    const bool stacks = above->kind() == ui::kCommandBar || above->kind() == ui::kCommandBands;
    if (stacks && above->IsShown()) top += BarHeight(*above);
  }
  return {0, top, width, BarHeight(bar)};
}

std::unique_ptr<Node> MakeBar(const Birth& birth) {
  if (birth.spec.kind == ui::kCommandBar) return std::make_unique<CommandBar>(birth);
  if (birth.spec.kind == ui::kCommandBands) return std::make_unique<CommandBands>(birth);
  if (birth.spec.kind == ui::kStatusBar) return std::make_unique<StatusBar>(birth);
  return std::make_unique<TaskBar>(birth);
}

void ServeBars(CallTable& calls) {
  using namespace protocol;
  calls.Forward(kSetMenu, &CommandBar::SetMenu);
  calls.Forward(kDropMenu, &CommandBar::DropMenu);
  calls.Forward(kEnableMenuItem, &CommandBar::EnableMenuItem);
  calls.Forward(kCheckMenuItem, &CommandBar::CheckMenuItem);
  calls.Forward(kAddTools, &CommandBar::AddTools);
  calls.Forward(kAddAdornments, &CommandBar::AddAdornments);
  calls.Forward(kSetStatusParts, &StatusBar::SetParts);
  calls.Forward(kSetStatusText, &StatusBar::SetPartText);

  Desktop& desktop = calls.desktop();
  const auto named = [](Ref window, uint32_t id) {
    return [=](const Desktop::TrayIcon& icon) { return icon.entry.window == window && icon.entry.id == id; };
  };
  calls.Serve(kSetTrayIcon, [&desktop, named](Client&, const TrayEntry& entry) {
    const auto old = std::ranges::find_if(desktop.tray, named(desktop.Get<WindowNode>(entry.window).ref(), entry.id));
    Desktop::TrayIcon& icon = old == desktop.tray.end() ? desktop.tray.emplace_back() : *old;
    icon.entry = entry;
    icon.image = ToQt(entry.icon);
  });
  calls.Serve(kRemoveTrayIcon, [&desktop, named](Client&, Ref window, uint32_t id) {
    if (std::erase_if(desktop.tray, named(window, id)) == 0) throw Refusal{os::Error::kInvalidParameter};
  });
}

}  // namespace screen
