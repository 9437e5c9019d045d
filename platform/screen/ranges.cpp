// The controls that have a position in a range: spin, trackbar, scroll bar and progress bar.
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>

#include "platform/screen/controls.h"

namespace screen {
namespace {

// The range that the controls below share, beside their Node base. Position and SetPosition are
// left to each control, since the number may live in a field, an edit or a Qt slider.
class Ranged {
 public:
  virtual void SetRange(int minimum, int maximum, int /*page*/) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, because std::clamp needs ordered limits: 10 to
    // 5 becomes 10 to 10.
    maximum_ = std::max(minimum, maximum);
  }

  virtual int Position() const = 0;
  virtual void SetPosition(int position) = 0;

 protected:
  // Not virtual, and protected so that nobody can delete a control through this base.
  ~Ranged() = default;

  // Takes 64 bits, so a sum beyond the range of int is clamped rather than overflowing.
  int Clamped(int64_t position) const { return static_cast<int>(std::clamp<int64_t>(position, minimum_, maximum_)); }

  int minimum_ = 0;
  int maximum_ = 100;
};

class ProgressBar : public PaintedNode, public Ranged {
 public:
  explicit ProgressBar(const Birth& birth) : PaintedNode(birth) {}

  // Clamps again on reading, as the range may have changed since. A position of 80 reads as 50
  // while the maximum is 50, and as 80 again once it is back at 100.
  int Position() const override { return Clamped(position_); }
  void SetPosition(int position) override { position_ = Clamped(position); }

 private:
  void Paint(QPainter& painter) const override {
    painter.fillRect(Area(), Qt::white);
    DrawOutline(painter, Area(), kLineColor);
    QRect done = Area().adjusted(2, 2, -2, -2);
    // At least 1, so an empty range does not divide by zero. In 64 bits, as the span of two ints
    // may not fit in one. With 96 pixels inside the outline, a range of 0 to 200 and position 50,
    // the bar is 96 * 50 / 200 = 24 wide.
    const int64_t span = std::max<int64_t>(1, int64_t{maximum_} - minimum_);
    done.setWidth(static_cast<int>(done.width() * (int64_t{Position()} - minimum_) / span));
    if (!done.isEmpty()) painter.fillRect(done, ToQt(ui::kHighlightColor));
  }

  void Detail(Element& element) const override { element.value = Position(); }

  int position_ = 0;
};

// Its position is the number in its edit, which the user may also type.
class Spin : public PaintedNode, public Ranged {
 public:
  explicit Spin(const Birth& birth) : PaintedNode(birth) {
    // The spin is not yet among its parent's children while it is being built, so the last of them
    // is the control made just before it. Only an edit in that place is taken; otherwise the spin
    // keeps its own number.
    const auto& rows = parent()->children();
    if (!rows.empty() && rows.back()->kind() == ui::kEdit) edit_ = rows.back()->ref();
  }

  // The edit is looked up each time because it may have been removed, and position_ then serves.
  // Text that is no number counts as 0 and is clamped, so in a range of 5 to 10 it reads as 5.
  int Position() const override {
    const Node* edit = desktop_.Find(edit_);
    return Clamped(edit ? edit->Text().toLongLong() : position_);
  }

  void SetPosition(int position) override {
    position_ = Clamped(position);
    if (Node* edit = desktop_.Find(edit_)) edit->SetText(QString::number(position_));
  }

 private:
  void Step(int by) {
    const int next = Clamped(int64_t{Position()} + by);
    const Node* edit = desktop_.Find(edit_);
    // Compares the text, not the number, so that a step also tidies what the user typed. With a
    // maximum of 10 and "25" in the edit, a step up writes "10" and notifies; the next one does
    // nothing.
    if (edit ? edit->Text() == QString::number(next) : next == position_) return;
    SetPosition(next);
    Notify({.type = ui::Notice::kChanged, .value = next});
  }

  std::vector<Spot> Spots() override {
    // The lower arrow gets the odd pixel: a height of 21 gives 10 above and 11 below.
    const int half = Area().height() / 2;
    return {{"arrow", "up", Area().adjusted(0, 0, 0, half - Area().height()), [this] { Step(1); }},
            {"arrow", "down", Area().adjusted(0, half, 0, 0), [this] { Step(-1); }}};
  }

  void Paint(QPainter& painter) const override {
    size_t index = 0;
    for (const Spot& spot : SpotsToShow()) {
      DrawFace(painter, spot.bounds, IsPressed(index));
      DrawArrow(painter, spot.bounds, index++ == 0 ? Qt::UpArrow : Qt::DownArrow, TextColor());
    }
  }

  void Detail(Element& element) const override {
    PaintedNode::Detail(element);
    element.value = Position();
  }

  Ref edit_ = 0;
  int position_ = 0;
};

// Tells where the style has put a slider's parts.
template <typename Widget, QStyle::ComplexControl kControl>
class Measurable : public Widget {
 public:
  Measurable() : Widget(Qt::Horizontal) {}

  QRect BoundsOf(QStyle::SubControl part) const {
    QStyleOptionSlider option;
    this->initStyleOption(&option);
    return this->style()->subControlRect(kControl, &option, part, this);
  }
};

class Slider : public Node, public Ranged {
 public:
  // The base must come first, as it sets the limits that Clamped uses. A scroll bar stops where
  // its last page begins: 0 to 99 with a page of 10 ends at 90. A page larger than the range
  // leaves only the minimum.
  void SetRange(int minimum, int maximum, int page) override {
    Ranged::SetRange(minimum, maximum, page);
    page = std::max(1, page);
    slider().setRange(minimum, kind() == ui::kScrollBar ? Clamped(int64_t{maximum_} - page + 1) : maximum_);
    slider().setPageStep(page);
  }

  int Position() const override { return slider().value(); }
  void SetPosition(int position) override { slider().setValue(position); }

  void Stylus(Touch touch, QPoint at) override {
    Reporting([&] { Node::Stylus(touch, at); });
  }

  QRect Reveal(int part) override {
    const std::vector<NamedPart> parts = Parts();
    return part >= 0 && part < std::ssize(parts) ? parts[part].bounds : Node::Reveal(part);
  }

 protected:
  struct NamedPart {
    const char* name;
    QRect bounds;
  };

  // Brings the Qt slider, whose own default range differs, into line with Ranged's 0 to 100.
  Slider(const Birth& birth, QAbstractSlider* slider) : Node(birth, slider) { Slider::SetRange(minimum_, maximum_, 1); }

  QAbstractSlider& slider() const { return static_cast<QAbstractSlider&>(widget()); }
  virtual std::vector<NamedPart> Parts() const = 0;

  // Compares the position around the input, so one input gives at most one notice, and a position
  // set by the program gives none.
  void Reporting(const std::function<void()>& input) {
    const int before = Position();
    input();
    if (Position() != before) Notify({.type = ui::Notice::kChanged, .value = Position()});
  }

 private:
  void Detail(Element& element) const override {
    element.value = Position();
    int part = 0;
    for (const NamedPart& named : Parts()) element.children.push_back(Part("part", part++, named.name, named.bounds));
  }
};

class Trackbar : public Slider {
 public:
  explicit Trackbar(const Birth& birth) : Slider(birth, new Widget) {}

  bool TakesFocus() const override { return true; }

  void SetThumbLength(int pixels) {
    // An invalid QVariant removes the property from the widget, so zero or less takes back an
    // earlier length.
    widget().setProperty(kThumbLengthProperty, pixels > 0 ? QVariant(pixels) : QVariant());
    widget().update();
  }

  void SetSelection(int first, int last) {
    bar().selection = {first, last};
    widget().update();
  }

  bool Key(const ui::KeyEvent& event) override {
    // Relies on the paging and arrow keys lying together in ui::Key. They count as handled even at
    // the end of the range, where nothing moves, so the parent does not get them.
    if (event.key < ui::Key::kPageUp || event.key > ui::Key::kDown) return false;
    Reporting([&] { SendKeyToWidget(event); });
    return true;
  }

 private:
  // Its selection lies in the channel beneath the thumb.
  class Widget : public Measurable<QSlider, QStyle::CC_Slider> {
   public:
    struct Selection {
      int first = 0;
      // Below first, which means no selection.
      int last = -1;
    };

    // From the middle of the thumb at the first position to its middle at the last.
    QRect SelectionBounds() const {
      // Cut to the range at each use, as the range may change after the selection is set: -5 to 4
      // in a range of 0 to 10 marks 0 to 4.
      const int first = std::max(selection.first, minimum());
      const int last = std::min(selection.last, maximum());
      if (last < first) return {};
      const QRect groove = BoundsOf(QStyle::SC_SliderGroove);
      return {QPoint(ThumbAt(first).center().x(), groove.top()), QPoint(ThumbAt(last).center().x(), groove.bottom())};
    }

    Selection selection;

   private:
    // Asks the style where the thumb would be at that position, without moving the slider.
    QRect ThumbAt(int position) const {
      QStyleOptionSlider option;
      initStyleOption(&option);
      option.sliderPosition = option.sliderValue = position;
      return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }

    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      QStyleOptionSlider option;
      initStyleOption(&option);
      // Drawn in two passes, so that the selection covers the groove but lies beneath the thumb.
      option.subControls = QStyle::SC_SliderGroove;
      style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
      if (const QRect marked = SelectionBounds(); !marked.isEmpty())
        painter.fillRect(marked, ToQt(ui::kHighlightColor));
      option.subControls = QStyle::SC_SliderHandle;
      style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    }
  };

  Widget& bar() const { return static_cast<Widget&>(widget()); }

  std::vector<NamedPart> Parts() const override {
    const QRect thumb = bar().BoundsOf(QStyle::SC_SliderHandle);
    std::vector<NamedPart> parts{
        {"page-back", {0, thumb.top(), thumb.left(), thumb.height()}},
        {"thumb", thumb},
        {"page-forward", {thumb.topRight() + QPoint(1, 0), QPoint(widget().width() - 1, thumb.bottom())}}};
    // Last, since it may be missing and the numbers of the other parts must not shift.
    if (const QRect marked = bar().SelectionBounds(); !marked.isEmpty()) parts.push_back({"selection", marked});
    return parts;
  }
};

class ScrollBar : public Slider {
 public:
  explicit ScrollBar(const Birth& birth) : Slider(birth, new Widget) {}

 private:
  using Widget = Measurable<QScrollBar, QStyle::CC_ScrollBar>;

  // The shape decides the direction: taller than wide is vertical, and a square is horizontal.
  void SizeChanged() override {
    slider().setOrientation(Bounds().height() > Bounds().width() ? Qt::Vertical : Qt::Horizontal);
  }

  std::vector<NamedPart> Parts() const override {
    const auto& bar = static_cast<Widget&>(widget());
    return {{"back", bar.BoundsOf(QStyle::SC_ScrollBarSubLine)},
            {"page-back", bar.BoundsOf(QStyle::SC_ScrollBarSubPage)},
            {"thumb", bar.BoundsOf(QStyle::SC_ScrollBarSlider)},
            {"page-forward", bar.BoundsOf(QStyle::SC_ScrollBarAddPage)},
            {"forward", bar.BoundsOf(QStyle::SC_ScrollBarAddLine)}};
  }
};

}  // namespace

// Any other kind becomes a progress bar, so the caller must pass only kinds that have a range.
std::unique_ptr<Node> MakeRange(const Birth& birth) {
  switch (birth.spec.kind) {
    case ui::kSpin: return std::make_unique<Spin>(birth);
    case ui::kTrackbar: return std::make_unique<Trackbar>(birth);
    case ui::kScrollBar: return std::make_unique<ScrollBar>(birth);
    default: return std::make_unique<ProgressBar>(birth);
  }
}

// The pointers to Ranged's virtual methods still reach the overrides, such as the slider's
// SetRange.
void ServeRanges(CallTable& calls) {
  calls.Forward(protocol::kSetRange, &Ranged::SetRange);
  calls.Forward(protocol::kPosition, &Ranged::Position);
  calls.Forward(protocol::kSetPosition, &Ranged::SetPosition);
  calls.Forward(protocol::kSetThumbLength, &Trackbar::SetThumbLength);
  calls.Forward(protocol::kSetSelection, &Trackbar::SetSelection);
}

}  // namespace screen
