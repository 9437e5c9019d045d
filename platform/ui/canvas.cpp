/*
 * Turns drawing calls into requests to the screen, which holds the bitmaps and does the drawing. A
 * Bitmap owns the number of one screen bitmap and gives it back when destroyed. A Canvas just
 * carries the number of its target, a window or a bitmap, into the request. Requests go over the
 * calling thread's connection, so drawing can also dispatch events before it returns.
 */
#include <utility>

#include "platform/posix/unit.h"
#include "platform/ui/ask.h"

namespace ui {
namespace {

using namespace protocol;

// The screen frees a process's bitmaps with its last connection. This one keeps them when the threads come and go.
void StayConnected() {
  // The static is set up once per process, by whichever thread gets here first. The pointer is not
  // deleted, so no destructor closes this connection at exit.
  [[maybe_unused]] static const auto* const link = new os::Result<Link>(Link::Connect(posix::UnitFolder()));
}

}  // namespace

Bitmap::Bitmap(Size size, Color fill) {
  StayConnected();
  value_ = AskOrEmpty(kCreateBitmap, size, fill);
  // The number 0 stands for no bitmap, and it is also what AskOrEmpty gives when the request
  // fails.
  if (value_ != 0) size_ = size;
}

Bitmap::Bitmap(const Pixels& pixels) : Bitmap(pixels.size, kBlack) {
  // If the pixels cannot be copied, the assignment swaps the new bitmap into a temporary, whose
  // destructor has the screen free it. The caller then sees an empty Bitmap, not a black one.
  if (value_ != 0 && !Canvas(*this).Copy(pixels, At({}, size_))) *this = Bitmap();
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : value_(std::exchange(other.value_, 0)), size_(std::exchange(other.size_, {})) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // The previous bitmap ends up in `taken` and is destroyed on return. Assigning a bitmap to
  // itself leaves it unchanged, since the swap brings its number back.
  Bitmap taken(std::move(other));
  std::swap(value_, taken.value_);
  std::swap(size_, taken.size_);
  return *this;
}

Bitmap::~Bitmap() {
  if (value_ != 0) Ask(kDestroyBitmap, value_);
}

bool Canvas::Fill(Rect area, Color brush) const { return Ask(kFill, target_, area, brush); }
bool Canvas::Line(Point from, Point to, Pen pen) const { return Ask(kLine, target_, from, to, pen); }
bool Canvas::Rectangle(Rect bounds, Pen pen, Color brush) const { return Ask(kRectangle, target_, bounds, pen, brush); }
bool Canvas::Ellipse(Rect bounds, Pen pen, Color brush) const { return Ask(kEllipse, target_, bounds, pen, brush); }
bool Canvas::ButtonFace(Rect bounds, bool pressed) const { return Ask(kButtonFace, target_, bounds, pressed); }
bool Canvas::Draw(Icon icon, Rect bounds) const { return Ask(kDrawIcon, target_, Flatten(icon), bounds); }

bool Canvas::Text(Rect bounds, std::u16string_view text, const TextStyle& style) const {
  return Ask(kDrawText, target_, bounds, std::u16string(text), style);
}

bool Canvas::Copy(const Bitmap& source, Rect to, Rect from) const {
  return Ask(kCopyBitmap, target_, source.value_, to, from);
}

bool Canvas::Copy(const Pixels& source, Rect to, Rect from) const {
  // The request takes its own copy of the bytes and the palette. The whole source is sent even if
  // `from` names a small part, so many small copies from a large image are costly.
  const PixelData data{.size = source.size,
                       .format = source.format,
                       .bytes = {source.bytes.begin(), source.bytes.end()},
                       .stride = source.stride,
                       .bottom_up = source.bottom_up,
                       .palette = {source.palette.begin(), source.palette.end()}};
  return Ask(kCopyPixels, target_, data, to, from);
}

Size MeasureText(std::u16string_view text, int wrap_width, Font font) {
  return AskOrEmpty(kMeasureText, Text(text), wrap_width, font);
}

std::u16string ShortenText(std::u16string_view text, int width, Font font) {
  // A failed request gives an empty text, not the unshortened one.
  return AskOrEmpty(kShortenText, Text(text), width, font);
}

}  // namespace ui
