// Pixels, colours and the measures of the screen.
#pragma once

#include <cstdint>

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(Size, Size) = default;
};

// The right and bottom edges lie just outside the rectangle.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Point Origin() const { return {left, top}; }
  constexpr Size Extent() const { return {Width(), Height()}; }
  constexpr Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  constexpr bool IsEmpty() const { return Extent().IsEmpty(); }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Rect Inset(int by) const { return {left + by, top + by, right - by, bottom - by}; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

// A rectangle given by its corner and size.
constexpr Rect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }
constexpr Rect At(Point corner, Size size) { return At(corner.x, corner.y, size.width, size.height); }

// Written as 0xRRGGBB: Color{0x006496}.
enum class Color : uint32_t {};

constexpr Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Color{uint32_t{red} << 16 | uint32_t{green} << 8 | blue};
}

inline constexpr Color kBlack{0x000000};
inline constexpr Color kWhite{0xFFFFFF};
inline constexpr Color kGrey{0x808080};
inline constexpr Color kLightGrey{0xC0C0C0};
inline constexpr Color kFaceColor{0xECECEC};       // dialogs, bars and buttons
inline constexpr Color kHighlightColor{0x2A62A8};  // captions and selections
inline constexpr Color kNoColor{0xFF000000};       // nothing is painted, or the usual colour is kept

enum class Orientation : uint8_t { kPortrait = 0, kLandscape = 1 };

inline constexpr Size kPortraitScreen{240, 320};
inline constexpr Size kLandscapeScreen{320, 240};

// What these leave of the screen:     portrait    landscape
//   a window without caption          240 x 294   320 x 214
//   a dialog that fills the screen    240 x 274   320 x 194
//   the largest centred dialog        238 x 273   318 x 193
//   a page of a property sheet        240 x 254   320 x 174
inline constexpr int kTaskBarHeight = 26;
inline constexpr int kCaptionHeight = 20;
inline constexpr int kTabRowHeight = 20;

inline constexpr int kCommandBarHeight = 24;
inline constexpr int kBandHeight = 26;
inline constexpr int kStatusBarHeight = 25;
inline constexpr int kScrollBarThickness = 13;

// In the system font a line is 14 pixels high, a kanji or kana 12 wide, and a half-width character about 6.
// Check boxes and radio buttons need 17 pixels beside their text; edits, lists and buttons look best 20 high.
inline constexpr int kLineHeight = 14;

}  // namespace ui
