#include "netcfg/airprobe/list_view.h"

#include <algorithm>

#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr int kIconSize = 16;
constexpr int kNumberWidth = 24;
constexpr int kMargin = 3;
constexpr int kNarrowestColumn = 44;
constexpr int kGrip = 3;

constexpr ui::Color kBarColor{0x30A030};
constexpr ui::Color kMarkerColor{0xF08000};

// By SurveyStation::standards.
constexpr ui::Icon kStandardIcons[] = {
    {},
    ui::Icon{R"(
      .bbbbbbbbbbb.
      bbbbWbbbbbbbb
      bbbbWbbbbbbbb
      bbbbWWWWbbbbb
      bbbbWbbbWbbbb
      bbbbWbbbWbbbb
      bbbbWbbbWbbbb
      bbbbWWWWbbbbb
      bbbbbbbbbbbbb
      bbbbbbbbbbbbb
      .bbbbbbbbbbb.)"},
    ui::Icon{R"(
      .ggggggggggg.
      ggggggggggggg
      gggggWWWWgggg
      ggggWgggWgggg
      ggggWgggWgggg
      ggggWgggWgggg
      gggggWWWWgggg
      ggggggggWgggg
      gggggWWWggggg
      ggggggggggggg
      .ggggggggggg.)"},
    ui::Icon{R"(
      .bbbbbgggggg.
      bWbbbbggggggg
      bWbbbbggggggg
      bWWWbbggWWWgg
      bWbbWbgWggWgg
      bWbbWbgWggWgg
      bWbbWbgWggWgg
      bWWWbbggWWWgg
      bbbbbbggggWgg
      bbbbbbggWWggg
      .bbbbbgggggg.)"},
};

constexpr ui::Icon kLockIcon{R"(
    ..AAAAA..
    .AA...AA.
    .A.....A.
    .A.....A.
    ooooooooo
    oYYYYYYYo
    oYYYKYYYo
    oYYYKYYYo
    oYYYYYYYo
    ooooooooo)"};

// The part of the signal column that stands for 0 to 100 %.
ui::Rect ScaleIn(ui::Rect cell) {
  return {cell.left + kNumberWidth + kMargin, cell.top, cell.right - kMargin, cell.bottom};
}

ui::Rect TakeLeft(ui::Rect& area, int width) {
  area.left += width;
  return {area.left - width, area.top, area.left, area.bottom};
}

}  // namespace

void ListView::SetWidth(int width) {
  const int before = edges_.back();
  for (int& edge : edges_) edge = (edge * width + before / 2) / before;
}

ui::Rect ListView::Cell(SortKey column, int top, int bottom) const {
  const auto index = static_cast<size_t>(column);
  return {edges_[index], top, edges_[index + 1], bottom};
}

std::optional<int> ListView::RowAt(ui::Point point) const {
  if (!Cell(SortKey::kSsid, kRowsTop, kRowsTop + list_.rows_per_page() * kRowHeight).Contains(point))
    return std::nullopt;
  return list_.top_row() + (point.y - kRowsTop) / kRowHeight;
}

std::optional<size_t> ListView::BoundaryAt(ui::Point point) const {
  for (size_t boundary = 1; boundary + 1 < edges_.size(); ++boundary) {
    const ui::Rect grip{edges_[boundary] - kGrip, kHeaderTop, edges_[boundary] + kGrip, kCaptionTop};
    if (grip.Contains(point)) return boundary;
  }
  return std::nullopt;
}

void ListView::MoveBoundary(size_t boundary, int x) {
  const int leftmost = edges_[boundary - 1] + kNarrowestColumn;
  const int rightmost = edges_[boundary + 1] - kNarrowestColumn;
  if (leftmost <= rightmost) edges_[boundary] = std::clamp(x, leftmost, rightmost);
}

void ListView::Paint(const ui::Canvas& canvas) const {
  PaintCaptions(canvas);
  for (int line = 0; line < list_.rows_per_page(); ++line) PaintRow(canvas, list_.top_row() + line);
}

// A ring that swells and starts again.
void ListView::PaintMarker(const ui::Canvas& canvas, int row, int phase) const {
  if (row < list_.top_row() || row >= list_.top_row() + list_.rows_per_page()) return;
  ui::Rect cell = RowCell(SortKey::kChannel, row);
  const ui::Rect place = TakeLeft(cell, kIconSize);
  canvas.Fill(place, RowColor(row));

  constexpr int kSizes = 4;
  const ui::Rect centre = ui::At(place.Centre(), {});
  canvas.Ellipse(centre.Inset(-4 - phase % kSizes), {kMarkerColor});
  canvas.Ellipse(centre.Inset(-2), {kMarkerColor}, kMarkerColor);
}

// Without the line below the row.
ui::Rect ListView::RowCell(SortKey column, int row) const {
  const int top = kRowsTop + (row - list_.top_row()) * kRowHeight;
  return Cell(column, top, top + kRowHeight - 1);
}

ui::Color ListView::RowColor(int row) const { return row == list_.selected_row() ? ui::kHighlightColor : ui::kWhite; }

void ListView::PaintCaptions(const ui::Canvas& canvas) const {
  constexpr ui::Font kScaleFont{.height = 10};
  canvas.Fill({0, kCaptionTop, edges_.back(), kRowsTop}, ui::kFaceColor);
  const ui::Rect signal = Cell(SortKey::kSignal, kCaptionTop, kRowsTop);
  canvas.Text(signal.Offset(kMargin, 0), u"(%)");
  canvas.Text(ScaleIn(signal), u"0", {.font = kScaleFont});
  canvas.Text(ScaleIn(signal), u"100", {.align = ui::Align::kRight, .font = kScaleFont});
  canvas.Text(Cell(SortKey::kSsid, kCaptionTop, kRowsTop), u"(SSID)", {.align = ui::Align::kCentre});
  canvas.Text(Cell(SortKey::kChannel, kCaptionTop, kRowsTop), u"(ch)", {.align = ui::Align::kCentre});
}

void ListView::PaintRow(const ui::Canvas& canvas, int row) const {
  ui::Rect signal = RowCell(SortKey::kSignal, row);
  canvas.Fill({0, signal.top, edges_.back(), signal.bottom}, RowColor(row));
  canvas.Fill({0, signal.bottom, edges_.back(), signal.bottom + 1}, ui::kFaceColor);
  if (row >= list_.row_count()) return;

  const SurveyStation& station = list_.AtRow(row);
  const ui::Color ink = row == list_.selected_row() ? ui::kWhite : ui::kBlack;
  const ui::Rect scale = ScaleIn(signal);
  canvas.Fill({scale.left, scale.top + 5, scale.left + scale.Width() * station.signal / 100, scale.bottom - 5},
              kBarColor);
  canvas.Text(TakeLeft(signal, kNumberWidth), os::DecimalText(station.signal), {ink, ui::Align::kRight});

  ui::Rect name = RowCell(SortKey::kSsid, row);
  canvas.Draw(kStandardIcons[station.standards], TakeLeft(name, kIconSize));
  if (station.privacy) canvas.Draw(kLockIcon, TakeLeft(name, kIconSize));
  canvas.Text(name, ui::ShortenText(station.ssid, name.Width()), {ink});

  ui::Rect channel = RowCell(SortKey::kChannel, row);
  TakeLeft(channel, kIconSize);
  canvas.Text(TakeLeft(channel, kIconSize), os::DecimalText(station.channel), {ink, ui::Align::kRight});
}

}  // namespace netcfg
