/*
 * Shows a menu and its open submenus as a stack of levels, the deepest last, and hands one result
 * to the request that opened them. Open stores the request and places the first level beside the
 * given rectangle. Mouse and keys both lead to Choose, which either opens a submenu as a further
 * level or ends everything through Finish. Levels only refer to the items inside the stored
 * request, so they must go before it does.
 */
#include "platform/screen/menus.h"

#include <ranges>

#include "platform/screen/desktop.h"

namespace screen {
namespace {

constexpr int kSeparatorHeight = 5;
constexpr int kScrollerHeight = 12;
constexpr int kMarkWidth = 14;  // for the check mark on the left, and for the arrow on the right
constexpr int kListIndent = 3;
constexpr int kSubmenuOverlap = 3;

// Both must be missing: an item with a text but id 0 is an ordinary one.
bool IsSeparator(const ui::MenuItem& item) { return item.id == 0 && item.text.empty(); }
int HeightOf(const ui::MenuItem& item) { return IsSeparator(item) ? kSeparatorHeight : kRowHeight; }

void DescribeItem(const ui::MenuItem& item, Element& element) {
  element.id = item.id == 0 ? ui::kNoId : item.id;
  element.enabled = item.enabled && !IsSeparator(item);
  element.checked = item.checked;
  DescribeClosedMenu(item.submenu, element);
}

}  // namespace

QString MenuText(const ui::MenuItem& item) { return ToQt(item.text).remove('&'); }

void DescribeClosedMenu(const ui::Menu& menu, Element& holder) {
  for (const ui::MenuItem& item : menu) {
    if (IsSeparator(item)) continue;
    // The recursion adds only to the new child's own children, so the reference to that child
    // stays valid while it is filled in.
    DescribeItem(item, holder.children.emplace_back(
                           Element{.kind = "item", .text = MenuText(item).toStdString(), .visible = false}));
  }
}

// One menu on the screen. When it is too long it shows a stretch of its items between two scrollers.
class Menus::Level : public PaintedNode {
 public:
  Level(const Birth& birth, Menus& menus, const ui::Menu& items, bool is_list)
      : PaintedNode(birth), menus_(menus), items_(items), is_list_(is_list) {
    background_ = Qt::white;
  }

  const ui::Menu& items() const { return items_; }
  int highlighted() const { return highlighted_; }

  QSize NaturalSize() const {
    QSize size(0, 2);
    for (const ui::MenuItem& item : items_) {
      size.rwidth() = std::max(size.width(), TextWidth(TextOf(item), widget().font()) + 2 * Indent() + 2);
      size.rheight() += HeightOf(item);
    }
    return size;
  }

  // Empty while the item is scrolled out.
  QRect BoundsOf(int index) const {
    const QRect room = Area().adjusted(1, 1 + ScrollerHeight(), -1, -1 - ScrollerHeight());
    if (index < first_) return {};
    int top = room.top();
    for (int above = first_; above < index; ++above) top += HeightOf(items_[above]);
    const QRect bounds(room.left(), top, room.width(), HeightOf(items_[index]));
    // A row that would fit only in part counts as scrolled out.
    return room.contains(bounds) ? bounds : QRect();
  }

  // Scrolls back at once, but forward item by item until the part fits. The loop ends at the
  // latest with the part on top, even if the room is too low for it.
  QRect Reveal(int part) override {
    if (part < 0 || part >= Count()) return PaintedNode::Reveal(part);
    first_ = std::min(first_, part);
    while (first_ < part && BoundsOf(part).isEmpty()) ++first_;
    return BoundsOf(part);
  }

  void Highlight(int index) {
    highlighted_ = index;
    Reveal(index);
  }

  void MoveHighlight(int step) {
    // With nothing highlighted, -1 leads down to item 0, but upwards it would skip the last item.
    // Starting from 0 instead, a menu of five gives (0 - 1 + 5) % 5 = 4.
    int index = highlighted_ < 0 && step < 0 ? 0 : highlighted_;
    for (int tried = 0; tried < Count(); ++tried) {
      index = (index + step + Count()) % Count();
      if (items_[index].enabled && !IsSeparator(items_[index])) return Highlight(index);
    }
  }

 private:
  int Count() const { return static_cast<int>(items_.size()); }
  int Indent() const { return is_list_ ? kListIndent : kMarkWidth; }
  QString TextOf(const ui::MenuItem& item) const { return is_list_ ? ToQt(item.text) : MenuText(item); }

  int ScrollerHeight() const {
    int needed = 2;
    for (const ui::MenuItem& item : items_) needed += HeightOf(item);
    return needed > Area().height() ? kScrollerHeight : 0;
  }

  // Each item has a spot at its own index, even when scrolled out, and the two scrollers follow.
  // Paint and Detail rely on this order.
  std::vector<Spot> Spots() override {
    std::vector<Spot> spots;
    for (int index = 0; index < Count(); ++index) {
      spots.push_back({"item", TextOf(items_[index]), BoundsOf(index), [this, index] { menus_.Choose(*this, index); },
                       ui::kNoId, index == highlighted_});
    }
    if (ScrollerHeight() == 0) return spots;
    // Scrolls by less than what shows, so that some rows stay in view: a height of 200 gives 11 -
    // 3 = 8, while 9 whole rows fit between the scrollers.
    const int page = std::max(1, Area().height() / kRowHeight - 3);
    const QRect top(1, 1, Area().width() - 2, kScrollerHeight);
    spots.push_back({"arrow", "back", top, [this, page] { first_ = std::max(0, first_ - page); }});
    spots.push_back({"arrow", "forward", top.translated(0, Area().height() - 2 - kScrollerHeight), [this, page] {
                       for (int step = 0; step < page && first_ < Count() - 1 && BoundsOf(Count() - 1).isEmpty();
                            ++step)
                         ++first_;
                     }});
    return spots;
  }

  void PaintItem(QPainter& painter, const ui::MenuItem& item, QRect bounds, bool lit) const {
    if (IsSeparator(item))
      return painter.fillRect(bounds.left() + 2, bounds.center().y(), bounds.width() - 4, 1, kLineColor);
    if (lit && item.enabled) painter.fillRect(bounds, ToQt(ui::kHighlightColor));
    const QColor color = !item.enabled ? kDisabledTextColor : lit ? Qt::white : Qt::black;
    DrawLine(painter, bounds.adjusted(Indent(), 0, -Indent(), 0), TextOf(item), color);
    if (!item.submenu.empty())
      DrawArrow(painter, bounds.adjusted(bounds.width() - kMarkWidth, 0, 0, 0), Qt::RightArrow, color);
    if (item.checked) {
      const QPoint corner(bounds.left() + 5, bounds.center().y() + 3);
      const QPoint tick[] = {corner - QPoint(2, 2), corner, corner + QPoint(5, -5)};
      painter.setPen(QPen(color, 2));
      painter.drawPolyline(tick, std::size(tick));
    }
  }

  void Paint(QPainter& painter) const override {
    const std::vector<Spot> spots = SpotsToShow();
    for (size_t index = 0; index < spots.size(); ++index) {
      const QRect bounds = spots[index].bounds;
      if (index >= items_.size()) {
        painter.fillRect(bounds, ToQt(ui::kFaceColor));
        DrawArrow(painter, bounds, index == items_.size() ? Qt::UpArrow : Qt::DownArrow, Qt::black);
      } else if (!bounds.isEmpty()) {
        // While a spot is tracked, the pressed item is lit instead of the highlighted one.
        PaintItem(painter, items_[index], bounds, IsTrackingSpot() ? IsPressed(index) : spots[index].selected);
      }
    }
    DrawOutline(painter, Area(), Qt::darkGray);
  }

  void Detail(Element& element) const override {
    PaintedNode::Detail(element);
    element.kind = "menu";
    for (size_t index = 0; index < items_.size() && !is_list_; ++index)
      DescribeItem(items_[index], element.children[index]);
    // Separators go only now, because the loop above needs children and items at equal indices.
    std::erase_if(element.children, [](const Element& child) { return child.text.empty() && !child.enabled; });
  }

  Menus& menus_;
  const ui::Menu& items_;
  bool is_list_;
  int first_ = 0;
  int highlighted_ = -1;
};

Menus::Menus(Desktop& desktop) : desktop_(desktop) {}

Menus::~Menus() = default;

// The level starts at the origin, and the caller moves it into place. A positive height replaces
// the natural one. The work area bounds the size, and a level too low for its items shows
// scrollers.
Menus::Level& Menus::AddLevel(const ui::Menu& menu, int least_width, int height) {
  const protocol::ControlSpec spec{.kind = ui::kListBox, .id = request_.source ? request_.source->id() : ui::kNoId};
  const bool is_list = request_.source && request_.source->kind() == ui::kComboBox;
  Level& level =
      *levels_.emplace_back(std::make_unique<Level>(Birth{desktop_, nullptr, nullptr, spec}, *this, menu, is_list));
  QSize size = level.NaturalSize().expandedTo({least_width, 0});
  if (height > 0) size.setHeight(height);
  level.Move({{}, size.boundedTo(desktop_.WorkArea().size())});
  return level;
}

namespace {

// Moves a menu to `corner`, or as near to it as keeps the menu inside the area.
void PutInside(Node& level, QPoint corner, QRect area) {
  const QSize size = level.Bounds().size();
  // AddLevel has bounded the size by the work area, so the upper limits aren't below 0, as
  // std::clamp requires.
  level.Move({{std::clamp(corner.x(), 0, area.width() - size.width()),
               std::clamp(corner.y(), 0, area.height() - size.height())},
              size});
}

}  // namespace

void Menus::Open(Request request) {
  Cancel();
  request_ = std::move(request);
  const QRect beside = request_.beside;
  Level& level = AddLevel(request_.menu, beside.width(), request_.height);
  const int below = beside.top() + beside.height();
  const int above = beside.top() - level.Bounds().height();
  // In an area 600 high, a menu of 100 beside a rectangle from 560 to 580 would end at 680, so it
  // opens above, at 460. Without room above, it goes below and PutInside pushes it up.
  const bool fits_below = below + level.Bounds().height() <= desktop_.WorkArea().height();
  PutInside(level, {beside.left(), above >= 0 && (request_.prefer_above || !fits_below) ? above : below},
            desktop_.WorkArea());
  level.Highlight(request_.highlighted);
}

// `level` must be one of the open levels; those deeper than it are closed first, even when the
// item can't be chosen. An index of -1 means that nothing is highlighted.
void Menus::Choose(const Level& level, int index) {
  while (levels_.back().get() != &level) levels_.pop_back();
  if (index < 0 || !level.items()[index].enabled || IsSeparator(level.items()[index])) return;
  const ui::MenuItem& item = level.items()[index];
  if (item.submenu.empty()) return Finish(item.id);

  levels_.back()->Highlight(index);
  const QRect row = level.BoundsOf(index).translated(level.ToScreen({}));
  // The one pixel upwards makes up for the outline, so the submenu's first item lines up with the
  // row that opened it.
  PutInside(AddLevel(item.submenu, 0), row.topRight() - QPoint(kSubmenuOverlap, 1), desktop_.WorkArea());
}

void Menus::Finish(int choice) {
  if (!IsOpen()) return;
  levels_.clear();
  // The request is emptied before `done` runs, so a menu that `done` opens keeps its own request.
  std::exchange(request_, {}).done(choice);
}

void Menus::CancelIfFrom(Ref source) {
  if (request_.source && request_.source->ref() == source) Cancel();
}

void Menus::CancelIfOf(const Client& client) {
  if (request_.client == &client) Cancel();
}

void Menus::Raise() {
  for (const auto& level : levels_) level->widget().raise();
}

// Submenus overlap their parents, so the deepest level is asked first.
Node* Menus::NodeAt(QPoint at) const {
  for (const auto& level : levels_ | std::views::reverse) {
    if (level->NodeAt(at)) return level.get();
  }
  return nullptr;
}

// A menu must be open. `on_submenu` is worked out in advance, because Choose may destroy the
// level. Left and Escape close the deepest submenu; on the first level Left does nothing and
// Escape cancels.
void Menus::Key(ui::Key key) {
  using enum ui::Key;
  Level& level = *levels_.back();
  const bool on_submenu = level.highlighted() >= 0 && !level.items()[level.highlighted()].submenu.empty();
  if (key == kUp || key == kDown) {
    level.MoveHighlight(key == kUp ? -1 : 1);
  } else if (key == kEnter || (key == kRight && on_submenu)) {
    Choose(level, level.highlighted());
    if (on_submenu) levels_.back()->MoveHighlight(1);
  } else if ((key == kLeft || key == kEscape) && levels_.size() > 1) {
    levels_.pop_back();
  } else if (key == kEscape) {
    Cancel();
  }
}

std::vector<Element> Menus::Describe() const {
  std::vector<Element> described;
  for (const auto& level : levels_ | std::views::reverse) described.push_back(level->Describe());
  return described;
}

}  // namespace screen
