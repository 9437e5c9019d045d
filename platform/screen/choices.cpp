// The controls in which one of several entries is chosen: combo box, list box and tab row.
#include <QListWidget>

#include "platform/screen/controls.h"

namespace screen {
namespace {

class Entries {
 public:
  void SetEntries(const std::vector<std::u16string>& entries) {
    entries_.clear();
    for (const std::u16string& entry : entries) entries_.append(ToQt(entry));
    selection_ = ui::Choice::kNone;
    EntriesChanged();
  }

  void AddEntry(const QString& entry) {
    entries_.append(entry);
    EntriesChanged();
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  int Selection() const { return selection_; }

  void Select(int index) {
    selection_ = IsEntry(index) ? index : ui::Choice::kNone;
    SelectionChanged();
  }

 protected:
  ~Entries() = default;

  virtual void EntriesChanged() {}
  virtual void SelectionChanged() {}

  bool IsEntry(int index) const { return index >= 0 && index < Count(); }
  QString SelectedText() const { return entries_.value(selection_); }

  QStringList entries_;
  int selection_ = ui::Choice::kNone;
};

class ComboBox : public PaintedNode, public Entries {
 public:
  explicit ComboBox(const Birth& birth) : PaintedNode(birth) {}

  QString Text() const override { return SelectedText(); }
  bool TakesFocus() const override { return true; }

  void SetDropHeight(int pixels) { drop_height_ = std::max(0, pixels); }

  void Stylus(Touch touch, QPoint) override {
    if (touch == Touch::kDown || touch == Touch::kDoubleTap) DropDown();
  }

  bool Key(const ui::KeyEvent& event) override {
    switch (event.key) {
      case ui::Key::kUp: Choose(selection_ - 1); return true;
      case ui::Key::kDown: Choose(selection_ + 1); return true;
      case ui::Key::kSpace:
      case ui::Key::kF4: DropDown(); return true;
      default: return false;
    }
  }

 private:
  static constexpr int kArrowWidth = 13;

  QRect TextArea() const { return Area().adjusted(3, 0, -kArrowWidth - 1, 0); }

  void EntriesChanged() override { desktop_.menus().CancelIfFrom(ref()); }

  void Choose(int index) {
    if (!IsEntry(index) || std::exchange(selection_, index) == index) return;
    Notify({.type = ui::Notice::kChanged, .item = index});
  }

  void DropDown() {
    ui::Menu list;
    for (int index = 0; index < Count(); ++index) list.push_back({index + 1, FromQt(entries_[index])});
    if (list.empty()) return;
    desktop_.menus().Open({.menu = std::move(list),
                           .beside = ClientOnScreen(),
                           .height = drop_height_,
                           .highlighted = selection_,
                           .source = this,
                           .done = [this](int choice) { Choose(choice - 1); }});
  }

  void Paint(QPainter& painter) const override {
    const bool enabled = widget().isEnabled();
    const QRect arrow = Area().adjusted(Area().width() - kArrowWidth, 0, 0, 0);
    painter.fillRect(Area(), ToQt(enabled ? ui::kWhite : ui::kFaceColor));
    DrawFace(painter, arrow, desktop_.menus().IsOpenFrom(*this));
    DrawArrow(painter, arrow, Qt::DownArrow, TextColor());
    DrawOutline(painter, Area(), desktop_.HasFocus(*this) ? ToQt(ui::kHighlightColor) : kLineColor);
    DrawLine(painter, TextArea(), Text(), TextColor());
  }

  void Detail(Element& element) const override {
    element.value = selection_;
    element.clipped |= !Area().isEmpty() && TextWidth(Text(), widget().font()) > TextArea().width();
    for (int index = 0; index < Count(); ++index) {
      Element& entry = element.children.emplace_back(Part("entry", index, entries_[index], {}));
      entry.visible = false;
      entry.selected = index == selection_;
    }
  }

  int drop_height_ = 0;
};

class ListBox : public Node, public Entries {
 public:
  explicit ListBox(const Birth& birth) : Node(birth, new QListWidget) {
    if (Has(ui::kBorderless)) list().setFrameShape(QFrame::NoFrame);
    list().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

  QString Text() const override { return SelectedText(); }
  bool TakesFocus() const override { return true; }

  void Stylus(Touch touch, QPoint at) override {
    Node::Stylus(touch, at);
    NoteChoice();
    if (touch == Touch::kDoubleTap && IsEntry(selection_)) Notify({.type = ui::Notice::kOpened, .item = selection_});
  }

  bool Key(const ui::KeyEvent& event) override {
    if (event.key < ui::Key::kPageUp || event.key > ui::Key::kDown) return false;
    SendKeyToWidget(event);
    NoteChoice();
    return true;
  }

  QRect Reveal(int part) override {
    if (!IsEntry(part)) return Node::Reveal(part);
    list().scrollToItem(list().item(part));
    return BoundsOf(part);
  }

 private:
  QListWidget& list() const { return static_cast<QListWidget&>(widget()); }

  QRect BoundsOf(int index) const {
    return (list().visualItemRect(list().item(index)) & list().viewport()->rect()).translated(list().viewport()->pos());
  }

  void EntriesChanged() override {
    list().clear();
    list().addItems(entries_);
    SelectionChanged();
  }

  void SelectionChanged() override { list().setCurrentRow(selection_, QItemSelectionModel::ClearAndSelect); }

  void NoteChoice() {
    if (list().selectedItems().empty() || std::exchange(selection_, list().currentRow()) == list().currentRow()) return;
    Notify({.type = ui::Notice::kChanged, .item = selection_});
  }

  void Detail(Element& element) const override {
    element.value = selection_;
    for (int index = 0; index < Count(); ++index) {
      element.children.emplace_back(Part("entry", index, entries_[index], BoundsOf(index))).selected =
          index == selection_;
    }
  }
};

// A tap only asks for a tab: the sheet selects it once the current page has agreed to be left.
class TabRow : public PaintedNode, public Entries {
 public:
  explicit TabRow(const Birth& birth) : PaintedNode(birth) {}

  QString Text() const override { return SelectedText(); }

  QRect Reveal(int part) override {
    if (IsEntry(part)) {
      first_ = Scrolls() ? std::min(first_, part) : 0;
      while (first_ < part && BoundsOf(part).width() < WidthOf(part)) ++first_;
    }
    return PaintedNode::Reveal(part);
  }

 private:
  static constexpr int kPadding = 5;
  static constexpr int kArrowWidth = 14;

  int WidthOf(int index) const { return TextWidth(entries_[index], widget().font()) + 2 * kPadding; }

  int WidthOf(int from, int to) const {
    int width = 0;
    for (int index = from; index < to; ++index) width += WidthOf(index);
    return width;
  }

  bool Scrolls() const { return WidthOf(0, Count()) > Area().width(); }

  // What shows of a tab.
  QRect BoundsOf(int index) const {
    if (index < first_) return {};
    return QRect(WidthOf(first_, index), 0, WidthOf(index), Area().height()) &
           Area().adjusted(0, 0, Scrolls() ? -2 * kArrowWidth : 0, 0);
  }

  void SelectionChanged() override { Reveal(selection_); }

  void SizeChanged() override {
    first_ = 0;
    Reveal(selection_);
  }

  std::vector<Spot> Spots() override {
    std::vector<Spot> spots;
    for (int index = 0; index < Count(); ++index) {
      const auto ask = [this, index] { Notify({.type = ui::Notice::kChanged, .item = index}); };
      spots.push_back({"tab", entries_[index], BoundsOf(index), ask, ui::kNoId, index == selection_});
    }
    if (!Scrolls()) return spots;
    const QRect back(Area().width() - 2 * kArrowWidth, 2, kArrowWidth, Area().height() - 2);
    spots.push_back({"arrow", "back", back, [this] { first_ = std::max(0, first_ - 1); }});
    spots.push_back({"arrow", "forward", back.translated(kArrowWidth, 0), [this] {
                       if (first_ < Count() - 1 && BoundsOf(Count() - 1).width() < WidthOf(Count() - 1)) ++first_;
                     }});
    return spots;
  }

  void PaintTab(QPainter& painter, const Spot& tab, int full_width) const {
    const QRect face = QRect(tab.bounds.left(), tab.selected ? 1 : 3, full_width + 1, Area().height());
    painter.save();
    painter.setClipRect(tab.bounds.adjusted(0, 0, 1, tab.selected ? 0 : -1));
    painter.fillRect(face, tab.selected ? ToQt(ui::kFaceColor) : QColor(0xDADADA));
    DrawOutline(painter, face, kLineColor);
    DrawLine(painter, {face.left(), face.top() + 1, full_width + 1, ui::kTabRowHeight - 4}, tab.text, TextColor(),
             Qt::AlignHCenter);
    painter.restore();
  }

  void Paint(QPainter& painter) const override {
    painter.fillRect(Area(), QColor(0xCCCCCC));
    painter.fillRect(0, Area().bottom(), Area().width(), 1, kLineColor);
    const std::vector<Spot> spots = SpotsToShow();
    for (int index = 0; index < std::ssize(spots); ++index) {
      if (index >= Count()) {
        DrawFace(painter, spots[index].bounds, IsPressed(index));
        DrawArrow(painter, spots[index].bounds, index == Count() ? Qt::LeftArrow : Qt::RightArrow, Qt::black);
      } else if (!spots[index].bounds.isEmpty()) {
        PaintTab(painter, spots[index], WidthOf(index));
      }
    }
  }

  void Detail(Element& element) const override {
    PaintedNode::Detail(element);
    element.value = selection_;
  }

  int first_ = 0;
};

}  // namespace

std::unique_ptr<Node> MakeChoice(const Birth& birth) {
  if (birth.spec.kind == ui::kComboBox) return std::make_unique<ComboBox>(birth);
  if (birth.spec.kind == ui::kListBox) return std::make_unique<ListBox>(birth);
  return std::make_unique<TabRow>(birth);
}

void ServeChoices(CallTable& calls) {
  calls.Forward(protocol::kSetEntries, &Entries::SetEntries);
  calls.Forward(protocol::kAddEntry, &Entries::AddEntry);
  calls.Forward(protocol::kSelectedEntry, &Entries::Selection);
  calls.Forward(protocol::kSelectEntry, &Entries::Select);
  calls.Forward(protocol::kSetDropHeight, &ComboBox::SetDropHeight);
}

}  // namespace screen
