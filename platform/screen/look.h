// How things look: the style, the font, texts and icons. And the way from the protocol's types to Qt's and back.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <algorithm>

#include "platform/ui/protocol.h"

namespace screen {

namespace protocol = ui::protocol;
using protocol::Ref;

// No sum of two coordinates overflows, whatever a program sends.
constexpr int Bounded(int coordinate) { return std::clamp(coordinate, -32768, 32767); }

inline QString ToQt(const std::u16string& text) { return QString::fromStdU16String(text); }
inline QPoint ToQt(ui::Point point) { return {Bounded(point.x), Bounded(point.y)}; }
inline QSize ToQt(ui::Size size) { return {Bounded(size.width), Bounded(size.height)}; }
inline QRect ToQt(ui::Rect rect) {
  const QPoint corner = ToQt(rect.Origin());
  return {corner, QSize(Bounded(rect.right) - corner.x(), Bounded(rect.bottom) - corner.y()).expandedTo({0, 0})};
}
// Not valid for kNoColor.
inline QColor ToQt(ui::Color color) { return color == ui::kNoColor ? QColor() : QColor(static_cast<QRgb>(color)); }
QFont ToQt(ui::Font font);
// Null for an empty icon.
QImage ToQt(const protocol::IconData& icon);

inline std::u16string FromQt(const QString& text) { return text.toStdU16String(); }
inline ui::Point FromQt(QPoint point) { return {point.x(), point.y()}; }
inline ui::Size FromQt(QSize size) { return {size.width(), size.height()}; }
inline ui::Rect FromQt(QRect rect) { return ui::At(FromQt(rect.topLeft()), FromQt(rect.size())); }

inline constexpr QColor kLineColor{0xA0, 0xA0, 0xA0};
inline constexpr QColor kDisabledTextColor{0x98, 0x98, 0x98};
inline constexpr int kIconSide = 16;
inline constexpr int kRowHeight = 18;  // in lists and menus

// A slider whose widget has this property set has a thumb that reaches that many pixels across its channel.
inline constexpr char kThumbLengthProperty[] = "thumbLength";

// Sets the application's style, palette and font.
void InstallLook();

// A text broken into lines: at its line ends, and where it is wider than `wrap_width` unless that is 0.
class TextBlock {
 public:
  TextBlock(const QString& text, const QFont& font, int wrap_width = 0);

  QSize size() const { return size_; }
  bool IsOneLine() const { return lines_.size() == 1; }

  // In the painter's pen, clipped to the rectangle.
  void Draw(QPainter& painter, QRect bounds, Qt::Alignment alignment) const;

 private:
  int LineHeight() const;

  QFont font_;
  QStringList lines_;
  QSize size_;
};

int TextWidth(const QString& text, const QFont& font);
QString Shortened(const QString& text, const QFont& font, int width);

// One line in the painter's font, centred vertically and shortened to fit.
void DrawLine(QPainter& painter, QRect bounds, const QString& text, QColor color,
              Qt::Alignment alignment = Qt::AlignLeft);
// The icon at the size that it takes in that room.
QImage FitIcon(const QImage& icon, QSize room);
void DrawIcon(QPainter& painter, QRect bounds, const QImage& icon);
void DrawFace(QPainter& painter, QRect bounds, bool pressed);
void DrawOutline(QPainter& painter, QRect bounds, QColor color);
void DrawArrow(QPainter& painter, QRect bounds, Qt::ArrowType direction, QColor color);

}  // namespace screen
