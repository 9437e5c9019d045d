// Drawing into windows and off-screen bitmaps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/handle.h"

namespace ui {

struct Pen {
  Color color = kBlack;
  int width = 1;
};

enum class Align : uint8_t { kLeft, kCentre, kRight };

struct TextStyle {
  Color color = kBlack;
  Align align = Align::kLeft;
  bool wrap = false;  // wrapped text starts at the top; other text is centred vertically
  Font font = {};
};

// An off-screen bitmap, kept by the screen. It is empty (false) if it could not be made.
class Bitmap {
 public:
  static constexpr int kLargestSide = 4096;

  Bitmap() = default;
  Bitmap(Size size, Color fill);
  explicit Bitmap(const Pixels& pixels);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap();

  explicit operator bool() const { return value_ != 0; }
  Size Extent() const { return size_; }

 private:
  friend class Canvas;

  uint32_t value_ = 0;
  Size size_;
};

// Draws on a bitmap, or on any program's window (beneath its controls), label, image or owner-drawn button. It holds
// nothing, so it may be kept or made anew at will. What is drawn stays until it is erased (Handle::Invalidate).
// A call gives false if the target is gone or the source does not hold what it says.
class Canvas {
 public:
  explicit Canvas(Handle window) : target_(window.Value()) {}
  explicit Canvas(const Bitmap& bitmap) : target_(bitmap.value_) {}

  bool Fill(Rect area, Color brush) const;
  // Both end points are drawn.
  bool Line(Point from, Point to, Pen pen) const;
  // The outline lies inside the rectangle.
  bool Rectangle(Rect bounds, Pen pen, Color brush = kNoColor) const;
  bool Ellipse(Rect bounds, Pen pen, Color brush = kNoColor) const;
  // The face of a push button, without a text.
  bool ButtonFace(Rect bounds, bool pressed) const;
  // Clipped to the rectangle, on a clear background.
  bool Text(Rect bounds, std::u16string_view text, const TextStyle& style = {}) const;
  bool Draw(Icon icon, Rect bounds) const;

  // Copies the part `from` of the source (all of it, if empty), stretched if `to` has another size.
  // A bitmap may be copied onto itself, to scroll it.
  bool Copy(const Bitmap& source, Rect to, Rect from = {}) const;
  bool Copy(const Pixels& source, Rect to, Rect from = {}) const;

 private:
  uint32_t target_;
};

// The room that a text takes, wrapped at `wrap_width` unless that is 0.
Size MeasureText(std::u16string_view text, int wrap_width = 0, Font font = {});

// The text itself if it fits the width, else as much of it as fits with "..." appended.
std::u16string ShortenText(std::u16string_view text, int width, Font font = {});

}  // namespace ui
