/*
 * Sets the application's look and supplies the drawing helpers for texts, icons and faces.
 * InstallLook puts a compact style based on Fusion, a palette and a font on the application; most
 * stock icons are later taken from the style then in force. Small pictures are written as text,
 * one letter for a pixel. Line breaking, shortening and drawing share one measure of width, so
 * they agree on what fits.
 */
#include "platform/screen/look.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextLayout>

namespace screen {
namespace {

// The standard controls, at the measures of a small screen.
class CompactStyle : public QProxyStyle {
 public:
  CompactStyle() : QProxyStyle("Fusion") {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_ScrollBarExtent: return ui::kScrollBarThickness;
      case PM_ScrollBarSliderMin: return 12;
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight: return 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing: return 4;
      case PM_HeaderMargin: return 3;
      case PM_FocusFrameHMargin: return 1;
      default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    return type == CT_ItemViewItem || type == CT_HeaderSection ? QSize(size.width(), kRowHeight) : size;
  }

  // Changes only the slider's handle, and only its extent across the channel; its place along the
  // channel stays Fusion's. In a slider 100 wide and 24 high, a thumb length of 16 gives a handle
  // that starts (24 - 16) / 2 = 4 pixels from the top.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const QRect bounds = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_Slider || part != SC_SliderHandle) return bounds;
    const QObject* slider = widget ? widget : option->styleObject;
    const QVariant length = slider ? slider->property(kThumbLengthProperty) : QVariant();
    if (!length.isValid()) return bounds;
    const bool across = option->rect.width() >= option->rect.height();
    const int extent = std::clamp(length.toInt(), 1, across ? option->rect.height() : option->rect.width());
    if (across)
      return {bounds.left(), option->rect.top() + (option->rect.height() - extent) / 2, bounds.width(), extent};
    return {option->rect.left() + (option->rect.width() - extent) / 2, bounds.top(), extent, bounds.height()};
  }

  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    // A click anywhere in the control's rectangle counts, not only one on the mark or its label.
    if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
  }
};

// Case matters: 'B' is blue and 'b' a darker blue. A letter outside the table, such as '.', gives
// 0, which is fully transparent, while black has its alpha bits set.
QRgb ArtColor(char letter) {
  constexpr std::pair<char, QRgb> kLetters[] = {
      {'K', 0x000000}, {'D', 0x484848}, {'A', 0x888888}, {'L', 0xC8C8C8}, {'W', 0xFFFFFF}, {'N', 0x805020},
      {'T', 0xE8C890}, {'R', 0xE03028}, {'G', 0x30B040}, {'B', 0x2860D8}, {'Y', 0xF8D840}, {'O', 0xF89020},
      {'C', 0x30C8D0}, {'M', 0xD048C0}, {'S', 0xA0D0F8}, {'r', 0x901818}, {'g', 0x187028}, {'b', 0x183880},
      {'y', 0xB89818}, {'o', 0xB05810}, {'c', 0x187880}, {'m', 0x802878}, {'s', 0x5890C8},
  };
  constexpr QRgb kOpaque = 0xFF000000;
  const auto* found = std::ranges::find(kLetters, letter, &std::pair<char, QRgb>::first);
  return found == std::end(kLetters) ? 0 : kOpaque | found->second;
}

// Rows are words parted by any whitespace, so line breaks in the art don't matter. "KK .K" gives 2
// by 2 pixels, all black but the lower left one. Empty art, or a side over 256, gives a null
// image.
QImage ArtImage(const std::string& art) {
  constexpr qsizetype kLargestSide = 256;
  const QList<QByteArray> rows = QByteArray::fromStdString(art).simplified().split(' ');
  const qsizetype width = std::ranges::max(rows, {}, &QByteArray::size).size();
  if (width == 0 || std::max(width, rows.size()) > kLargestSide) return {};

  QImage image(static_cast<int>(width), static_cast<int>(rows.size()), QImage::Format_ARGB32);
  // A new QImage has undefined pixels, and a row shorter than the widest one sets only its own.
  image.fill(Qt::transparent);
  for (int y = 0; y < rows.size(); ++y) {
    for (int x = 0; x < rows[y].size(); ++x) image.setPixel(x, y, ArtColor(rows[y][x]));
  }
  return image;
}

constexpr char kProgramArt[] = R"(
  ................ bbbbbbbbbbbbbbbb bBBBBBBBBBBBWBWb bBBBBBBBBBBBBBBb DWWWWWWWWWWWWWWD DWSSSSWAAAAAAWWD
  DWSSSSWWWWWWWWWD DWSSSSWAAAAWWWWD DWSSSSWWWWWWWWWD DWWWWWWWWWWWWWWD DWAAAAAAAWWLLLWD DWWWWWWWWWWLLLWD
  DWWWWWWWWWWWWWWD DDDDDDDDDDDDDDDD ................ ................)";
constexpr char kFileArt[] = R"(
  ................ ..DDDDDDDDD..... ..DWWWWWWWDD.... ..DWWWWWWWDWD... ..DWWWWWWWDDDD.. ..DWWWWWWWWWWD..
  ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD..
  ..DWWWWWWWWWWD.. ..DWWWWWWWWWWD.. ..DDDDDDDDDDDD.. ................)";

QImage StockImage(ui::StockIcon icon) {
  using enum ui::StockIcon;
  if (icon == kProgram) return ArtImage(kProgramArt);
  if (icon == kFile) return ArtImage(kFileArt);
  using Stock = std::pair<ui::StockIcon, QStyle::StandardPixmap>;
  constexpr Stock kStock[] = {
      {kError, QStyle::SP_MessageBoxCritical},    {kQuestion, QStyle::SP_MessageBoxQuestion},
      {kWarning, QStyle::SP_MessageBoxWarning},   {kInformation, QStyle::SP_MessageBoxInformation},
      {kFolder, QStyle::SP_DirClosedIcon},        {kOpenFolder, QStyle::SP_DirOpenIcon},
      {kComputer, QStyle::SP_ComputerIcon},       {kStorage, QStyle::SP_DriveHDIcon},
      {kCheckMark, QStyle::SP_DialogApplyButton},
  };
  constexpr QSize kStockSize(32, 32);
  const auto* found = std::ranges::find(kStock, icon, &Stock::first);
  if (found == std::end(kStock)) return {};
  return QApplication::style()->standardIcon(found->second).pixmap(kStockSize, 1.0).toImage();
}

}  // namespace

// The size is in pixels, so it doesn't depend on the display's resolution, and LineHeight can read
// it back. Heights outside 4 to 128 move to the nearer limit: 0 gives 4.
QFont ToQt(ui::Font font) {
  QFont result(font.fixed_pitch ? "VL Gothic" : "VL PGothic");
  result.setPixelSize(std::clamp(font.height, 4, 128));
  result.setBold(font.bold);
  result.setHintingPreference(QFont::PreferVerticalHinting);
  result.setStyleStrategy(QFont::NoSubpixelAntialias);
  return result;
}

QImage ToQt(const protocol::IconData& icon) { return icon.art.empty() ? StockImage(icon.stock) : ArtImage(icon.art); }

void InstallLook() {
  // The terminal looks the same on every desktop.
  QIcon::setThemeSearchPaths({});
  QApplication::setStyle(new CompactStyle);
  QPalette palette(ToQt(ui::kFaceColor), ToQt(ui::kFaceColor));
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Highlight, ToQt(ui::kHighlightColor));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  // Without a group, setColor sets the role for all groups. The disabled colours therefore come
  // after the general ones, which would overwrite them.
  palette.setColor(QPalette::Disabled, QPalette::Base, ToQt(ui::kFaceColor));
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Disabled, role, kDisabledTextColor);
  }
  QApplication::setPalette(palette);
  QApplication::setFont(ToQt(ui::Font{}));
  // A blinking caret would keep an idle unit busy, and make two screenshots differ.
  QApplication::setCursorFlashTime(0);
}

// Dropping '\r' makes "\r\n" a single line end. Empty paragraphs are kept: "a\n\nb" has three
// lines, and an empty text has one.
TextBlock::TextBlock(const QString& text, const QFont& font, int wrap_width) : font_(font) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (const QString& paragraph : QString(text).remove('\r').split('\n')) {
    if (wrap_width <= 0 || TextWidth(paragraph, font) <= wrap_width) {
      lines_.append(paragraph);
      continue;
    }
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    // The width must be set before the start and length are read, because it decides how much text
    // the line takes. Trimming keeps the space at a break from counting in the line's width.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(wrap_width);
      lines_.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
  }
  size_ = {0, static_cast<int>(lines_.size()) * LineHeight()};
  for (const QString& line : lines_) size_.setWidth(std::max(size_.width(), TextWidth(line, font)));
}

// Scales kLineHeight, which belongs to the default font height, to this font, rounding down. The
// font's size must be set in pixels: pixelSize() is -1 for a size in points.
int TextBlock::LineHeight() const { return font_.pixelSize() * ui::kLineHeight / ui::Font{}.height; }

void TextBlock::Draw(QPainter& painter, QRect bounds, Qt::Alignment alignment) const {
  const int ascent = LineHeight() * 4 / 5;
  // A centred block taller than the rectangle gets a negative offset, so the clipping takes equal
  // parts from top and bottom.
  int top = bounds.top() + (alignment & Qt::AlignVCenter ? (bounds.height() - size_.height()) / 2 : 0);
  painter.save();
  painter.setClipRect(bounds, Qt::IntersectClip);
  painter.setFont(font_);
  for (const QString& line : lines_) {
    const int spare = bounds.width() - TextWidth(line, font_);
    const int indent = alignment & Qt::AlignRight ? spare : alignment & Qt::AlignHCenter ? spare / 2 : 0;
    painter.drawText(bounds.left() + indent, top + ascent, line);
    top += LineHeight();
  }
  painter.restore();
}

int TextWidth(const QString& text, const QFont& font) { return qCeil(QFontMetricsF(font).horizontalAdvance(text)); }

// Halves the range between `fits`, a length that fits or 0, and `too_long`. If letters and dots
// are 10 pixels wide each, ten letters in 60 pixels go so: 5 is too long, 2 and 3 fit, 4 is too
// long, and three letters remain before the dots. The dots are returned even where they don't fit
// themselves.
QString Shortened(const QString& text, const QFont& font, int width) {
  if (TextWidth(text, font) <= width) return text;
  const auto cut = [&](qsizetype kept) { return text.left(kept) + "..."; };
  qsizetype fits = 0;
  for (qsizetype too_long = text.size(); too_long - fits > 1;) {
    const qsizetype middle = (fits + too_long) / 2;
    (TextWidth(cut(middle), font) <= width ? fits : too_long) = middle;
  }
  return cut(fits);
}

void DrawLine(QPainter& painter, QRect bounds, const QString& text, QColor color, Qt::Alignment alignment) {
  painter.setPen(color);
  TextBlock(Shortened(text, painter.font(), bounds.width()), painter.font())
      .Draw(painter, bounds, alignment | Qt::AlignVCenter);
}

// Enlarges by a whole factor, so that the pixels stay even squares: 16 by 16 in a room of 40 by 50
// has the factor min(2, 3, 16) = 2 and becomes 32 by 32. An icon too large in either direction has
// factor 0 and is shrunk smoothly instead.
QImage FitIcon(const QImage& icon, QSize room) {
  constexpr int kLargestFactor = 16;
  if (icon.isNull() || room.isEmpty()) return {};
  const int factor = std::min({room.width() / icon.width(), room.height() / icon.height(), kLargestFactor});
  if (factor == 0) return icon.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return icon.scaled(icon.size() * factor);
}

void DrawIcon(QPainter& painter, QRect bounds, const QImage& icon) {
  const QImage fitted = FitIcon(icon, bounds.size());
  const QSize spare = (bounds.size() - fitted.size()) / 2;
  painter.drawImage(bounds.topLeft() + QPoint(spare.width(), spare.height()), fitted);
}

void DrawFace(QPainter& painter, QRect bounds, bool pressed) {
  QLinearGradient shading(bounds.topLeft(), bounds.bottomLeft());
  shading.setColorAt(0, pressed ? QColor(0xC4C4C4) : QColor(0xFEFEFE));
  shading.setColorAt(1, pressed ? QColor(0xD8D8D8) : QColor(0xE4E4E4));
  painter.fillRect(bounds, shading);
  DrawOutline(painter, bounds, kLineColor);
}

void DrawOutline(QPainter& painter, QRect bounds, QColor color) {
  painter.setPen(color);
  painter.setBrush(Qt::NoBrush);
  // With a pen one pixel wide, drawRect covers a pixel more each way, so 9 by 9 outlines 10 by 10.
  painter.drawRect(bounds.adjusted(0, 0, -1, -1));
}

// Builds the arrow from four bars, 1, 3, 5 and 7 pixels long, at offsets -1 to 2 from the centre.
// The shortest comes first when it points up or left, and last otherwise.
void DrawArrow(QPainter& painter, QRect bounds, Qt::ArrowType direction, QColor color) {
  constexpr int kLength = 4;
  const QPoint centre = bounds.center();
  const bool towards_origin = direction == Qt::UpArrow || direction == Qt::LeftArrow;
  painter.setPen(color);
  for (int step = 0; step < kLength; ++step) {
    const int reach = towards_origin ? step : kLength - 1 - step;
    const int along = step - kLength / 2 + 1;
    if (direction == Qt::UpArrow || direction == Qt::DownArrow) {
      painter.fillRect(centre.x() - reach, centre.y() + along, 2 * reach + 1, 1, color);
    } else {
      painter.fillRect(centre.x() + along, centre.y() - reach, 1, 2 * reach + 1, color);
    }
  }
}

}  // namespace screen
