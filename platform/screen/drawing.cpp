/*
 * Paints for programs, either on their off-screen bitmaps or on the layer of a node on the
 * desktop. The constructor registers the handlers in three groups, and a drawing handler turns its
 * number into an image through Target, then opens a painter on it for that one call. Nothing of
 * pen or brush is therefore carried from one call to the next. Bad sizes, layouts and bitmap
 * numbers are thrown as a Refusal before any pixel changes.
 */
#include "platform/screen/drawing.h"

namespace screen {
namespace {

using namespace protocol;

// A side of exactly kLargestSide is still allowed; zero and negative sides count as empty.
void RequireBitmapSize(QSize size) {
  if (size.isEmpty() || std::max(size.width(), size.height()) > ui::Bitmap::kLargestSide)
    throw Refusal{os::Error::kInvalidParameter};
}

QImage ImageOf(const PixelData& pixels) {
  struct Layout {
    QImage::Format format;
    int bytes;
  };
  // In the order of ui::PixelFormat.
  constexpr Layout kLayouts[] = {{QImage::Format_Indexed8, 1}, {QImage::Format_RGB16, 2}, {QImage::Format_BGR888, 3}};
  // A negative format becomes a huge number here, so the one comparison with the table's size
  // catches both ends of the range.
  const auto format = static_cast<size_t>(pixels.format);
  const QSize size = ToQt(pixels.size);
  RequireBitmapSize(size);
  if (format >= std::size(kLayouts) || pixels.stride < 0) throw Refusal{os::Error::kInvalidParameter};
  const size_t row_bytes = size.width() * kLayouts[format].bytes;
  const size_t stride = pixels.stride == 0 ? row_bytes : pixels.stride;
  // The last row may come without its padding. With 3 pixels of 3 bytes, a stride of 12 and 2
  // rows, 12 + 9 = 21 bytes are enough, not 24.
  if (stride < row_bytes || pixels.bytes.size() < stride * (size.height() - 1) + row_bytes)
    throw Refusal{os::Error::kInvalidParameter};

  QImage image(size, kLayouts[format].format);
  for (int y = 0; y < size.height(); ++y) {
    // Copied row by row because QImage pads its lines to 4 bytes, which need not match the
    // sender's stride. With bottom_up the first row sent lands on the lowest line.
    std::copy_n(&pixels.bytes[y * stride], row_bytes, image.scanLine(pixels.bottom_up ? size.height() - 1 - y : y));
  }
  if (pixels.format == ui::PixelFormat::kIndexed8) {
    QList<QRgb> colors;
    // The counter is wider than a byte on purpose: a uint8_t could not pass 255, and the loop
    // would not end.
    for (size_t index = 0; index <= UINT8_MAX; ++index) {
      const auto level = static_cast<uint8_t>(index);
      // Indexes beyond the given palette become greys. With a palette of 2 colours, index 128 is
      // (128, 128, 128).
      colors.append(ToQt(index < pixels.palette.size() ? pixels.palette[index] : ui::Rgb(level, level, level)).rgb());
    }
    image.setColorTable(colors);
  }
  return image;
}

// Takes the source by value: it may be the target, which then gets a copy of its own to be painted on.
void Copy(QImage& target, const QImage source, QRect to, QRect from) {
  if (to.isEmpty()) return;
  // Scales when the two rectangles differ in size; an empty from stands for the whole source.
  QPainter(&target).drawImage(to, source, from.isEmpty() ? source.rect() : from);
}

QPen PenOf(ui::Pen pen) {
  if (pen.color == ui::kNoColor || pen.width <= 0) return Qt::NoPen;
  return {ToQt(pen.color), static_cast<qreal>(Bounded(pen.width)), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin};
}

// Its four sides are filled, since a pen would straddle the edge.
void DrawRectangle(QPainter& painter, QRect bounds, ui::Pen pen, QColor brush) {
  if (bounds.isEmpty()) return;
  if (brush.isValid()) painter.fillRect(bounds, brush);
  if (PenOf(pen).style() == Qt::NoPen) return;
  const int width = Bounded(pen.width);
  // A pen of 2 on 10 x 6 leaves 6 x 2 inside. On 10 x 4 nothing is left inside, so nothing is
  // subtracted and the pen's colour fills the whole rectangle.
  const QRect inside = bounds.adjusted(width, width, -width, -width);
  for (const QRect side : QRegion(bounds) - (inside.isEmpty() ? QRect() : inside))
    painter.fillRect(side, ToQt(pen.color));
}

void DrawEllipse(QPainter& painter, QRect bounds, ui::Pen pen, QColor brush) {
  if (bounds.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(PenOf(pen));
  painter.setBrush(brush.isValid() ? QBrush(brush) : QBrush());
  // The outline is centred on its path, so it moves in by half the pen: 2 for a width of 4.
  // Without a pen the inset must be 0, since such a pen still reports a width.
  const qreal inset = painter.pen().style() == Qt::NoPen ? 0 : painter.pen().widthF() / 2;
  painter.drawEllipse(QRectF(bounds).adjusted(inset, inset, -inset, -inset));
}

}  // namespace

Drawing::Drawing(CallTable& calls) : desktop_(calls.desktop()) {
  ServeBitmaps(calls);
  ServeShapes(calls);
  ServeTexts(calls);
}

void Drawing::FreeBitmapsOf(uint32_t process) {
  std::erase_if(bitmaps_, [&](const auto& entry) { return entry.second.process == process; });
}

QImage& Drawing::BitmapImage(Ref bitmap) {
  const auto found = bitmaps_.find(bitmap);
  if (found == bitmaps_.end()) throw Refusal{os::Error::kInvalidHandle};
  return found->second.image;
}

QImage& Drawing::Target(Ref target) {
  return bitmaps_.contains(target) ? BitmapImage(target) : desktop_.Get<PaintedNode>(target).Layer();
}

void Drawing::ServeBitmaps(CallTable& calls) {
  calls.Serve(kCreateBitmap, [this](Client& client, QSize size, QColor fill) {
    RequireBitmapSize(size);
    QImage image(size, QImage::Format_RGB32);
    // QImage reports failed memory by being null. Unchecked, the program would get a number for a
    // bitmap that cannot be painted on.
    if (image.isNull()) throw Refusal{os::Error::kNotEnoughMemory};
    image.fill(fill.isValid() ? fill : Qt::black);
    // The key is the answer, and the program names the bitmap by it in later calls.
    return bitmaps_.emplace(desktop_.NextNumber(), Bitmap{client.process(), image}).first->first;
  });
  // An unknown number erases nothing and is no error, so destroying a bitmap twice does no harm.
  calls.Serve(kDestroyBitmap, [this](Client&, Ref bitmap) { bitmaps_.erase(bitmap); });
  calls.Serve(kCopyBitmap, [this](Client&, Ref target, Ref source, QRect to, QRect from) {
    Copy(Target(target), BitmapImage(source), to, from);
  });
  calls.Serve(kCopyPixels, [this](Client&, Ref target, const PixelData& pixels, QRect to, QRect from) {
    Copy(Target(target), ImageOf(pixels), to, from);
  });
  calls.Serve(kDrawIcon, [this](Client&, Ref target, const QImage& icon, QRect bounds) {
    QPainter painter(&Target(target));
    DrawIcon(painter, bounds, icon);
  });
}

void Drawing::ServeShapes(CallTable& calls) {
  calls.Serve(kFill, [this](Client&, Ref target, QRect area, QColor brush) {
    QPainter painter(&Target(target));
    if (brush.isValid()) painter.fillRect(area, brush);
  });
  calls.Serve(kLine, [this](Client&, Ref target, QPoint from, QPoint to, ui::Pen pen) {
    QPainter painter(&Target(target));
    painter.setPen(PenOf(pen));
    painter.drawLine(from, to);
    const QPoint ends[] = {from, to};
    // The ends are drawn as points too, so they are marked even if from equals to and the line has
    // no length.
    painter.drawPoints(ends, std::size(ends));
  });
  calls.Serve(kRectangle, [this](Client&, Ref target, QRect bounds, ui::Pen pen, QColor brush) {
    QPainter painter(&Target(target));
    DrawRectangle(painter, bounds, pen, brush);
  });
  calls.Serve(kEllipse, [this](Client&, Ref target, QRect bounds, ui::Pen pen, QColor brush) {
    QPainter painter(&Target(target));
    DrawEllipse(painter, bounds, pen, brush);
  });
  calls.Serve(kButtonFace, [this](Client&, Ref target, QRect bounds, bool pressed) {
    QPainter painter(&Target(target));
    DrawFace(painter, bounds, pressed);
  });
}

void Drawing::ServeTexts(CallTable& calls) {
  calls.Serve(kDrawText, [this](Client&, Ref target, QRect bounds, const QString& text, const ui::TextStyle& style) {
    const Qt::Alignment across = style.align == ui::Align::kCentre  ? Qt::AlignHCenter
                                 : style.align == ui::Align::kRight ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
    QPainter painter(&Target(target));
    painter.setPen(PenOf({style.color}));
    // A width of 0 stands for no wrapping. Wrapped text starts at the top, a single line is
    // centred in the height.
    TextBlock(text, ToQt(style.font), style.wrap ? bounds.width() : 0)
        .Draw(painter, bounds, across | (style.wrap ? Qt::AlignTop : Qt::AlignVCenter));
  });
  // Needs no target, and lays the text out with the same TextBlock as kDrawText, so that a program
  // can reserve the room its text will take.
  calls.Serve(kMeasureText, [](Client&, const QString& text, int wrap_width, const QFont& font) {
    return TextBlock(text, font, Bounded(wrap_width)).size();
  });
  calls.Serve(kShortenText,
              [](Client&, const QString& text, int width, const QFont& font) { return Shortened(text, font, width); });
}

}  // namespace screen
