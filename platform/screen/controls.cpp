// The controls that only show something, and the choice among all kinds.
#include "platform/screen/controls.h"

namespace screen {
namespace {

// Labels and images: a text or an icon, on which a program may also draw.
class Static : public PaintedNode {
 public:
  explicit Static(const Birth& birth) : PaintedNode(birth) {}

  void SetIcon(const QImage& icon, const QImage& /*pressed*/) override { icon_ = icon; }
  bool LetsStylusThrough() const override { return true; }
  QRect ClientRect() const override { return Has(ui::kBorder) ? Area().adjusted(1, 1, -1, -1) : Area(); }

 private:
  QRect Inside() const { return Has(ui::kBorder) ? Area().adjusted(2, 1, -2, -1) : Area(); }
  TextBlock Block() const { return {Text(), widget().font(), Inside().width()}; }

  void Paint(QPainter& painter) const override {
    DrawIcon(painter, Area(), icon_);
    if (Has(ui::kBorder)) DrawOutline(painter, Area(), Qt::darkGray);
    if (Text().isEmpty()) return;
    const TextBlock block = Block();
    const Qt::Alignment across = Has(ui::kCentred)        ? Qt::AlignHCenter
                                 : Has(ui::kRightAligned) ? Qt::AlignRight
                                                          : Qt::AlignLeft;
    painter.setPen(TextColor());
    block.Draw(painter, Inside(),
               across | (block.IsOneLine() && !Has(ui::kMultiLine) ? Qt::AlignVCenter : Qt::AlignTop));
  }

  void Detail(Element& element) const override {
    element.clipped |= !Text().isEmpty() && !Area().isEmpty() && Block().size().height() > Inside().height();
  }

  QImage icon_;
};

class GroupBox : public PaintedNode {
 public:
  explicit GroupBox(const Birth& birth) : PaintedNode(birth) {}

  bool LetsStylusThrough() const override { return true; }

 private:
  static constexpr int kTitleIndent = 7;

  QRect Title() const { return {kTitleIndent, 0, TextWidth(Text(), widget().font()), ui::kLineHeight}; }

  void Paint(QPainter& painter) const override {
    DrawLine(painter, Title(), Text(), TextColor());
    if (!Text().isEmpty()) painter.setClipRegion(QRegion(Area()) - Title().adjusted(-2, 0, 2, 0));
    DrawOutline(painter, Area().adjusted(0, ui::kLineHeight / 2, 0, 0), kLineColor);
  }

  void Detail(Element& element) const override { element.clipped |= !Area().isEmpty() && !Area().contains(Title()); }
};

class Separator : public PaintedNode {
 public:
  explicit Separator(const Birth& birth) : PaintedNode(birth) {}

  bool LetsStylusThrough() const override { return true; }

 private:
  void Paint(QPainter& painter) const override {
    const QRect area = Area();
    if (std::min(area.width(), area.height()) == 1) return painter.fillRect(area, Qt::black);
    const bool across = area.width() > area.height();
    const QRect line =
        across ? QRect(0, area.center().y(), area.width(), 1) : QRect(area.center().x(), 0, 1, area.height());
    painter.fillRect(line, kLineColor);
    painter.fillRect(across ? line.translated(0, 1) : line.translated(1, 0), Qt::white);
  }
};

}  // namespace

std::unique_ptr<Node> MakeControl(const Birth& birth) {
  switch (birth.spec.kind) {
    case ui::kLabel:
    case ui::kImage: return std::make_unique<Static>(birth);
    case ui::kGroupBox: return std::make_unique<GroupBox>(birth);
    case ui::kSeparator: return std::make_unique<Separator>(birth);
    case ui::kButton:
    case ui::kCheckBox:
    case ui::kRadio:
    case ui::kOwnerDrawn: return MakeButton(birth);
    case ui::kEdit: return MakeEdit(birth);
    case ui::kComboBox:
    case ui::kListBox:
    case ui::kTabRow: return MakeChoice(birth);
    case ui::kSpin:
    case ui::kTrackbar:
    case ui::kScrollBar:
    case ui::kProgressBar: return MakeRange(birth);
    case ui::kReportList:
    case ui::kTree: return MakeItemView(birth);
    case ui::kStatusBar:
    case ui::kCommandBar:
    case ui::kCommandBands:
    case ui::kTaskBar: return MakeBar(birth);
    case ui::kWindow: break;
  }
  throw Refusal{os::Error::kInvalidParameter};
}

}  // namespace screen
