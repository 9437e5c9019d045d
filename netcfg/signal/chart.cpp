#include "netcfg/signal/chart.h"

#include <fmt/core.h>

#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr int kStep = 5;
constexpr int kSquare = Chart::kSide / 10;
constexpr int kEdge = Chart::kSide - 1;

constexpr ui::Pen kGridPen{ui::Rgb(0, 150, 0)};
constexpr ui::Pen kTriggerPen{ui::Rgb(0, 255, 255)};
constexpr ui::Pen kSignalPen{ui::Rgb(255, 255, 0)};
constexpr ui::Color kTextColor = ui::Rgb(255, 0, 255);

constexpr int HeightOf(int percentage) { return std::min(Chart::kSide - percentage * Chart::kSide / 100, kEdge); }

}  // namespace

Chart::Chart(std::optional<int> trigger) : bitmap_({kSide, kSide}, ui::kBlack), trigger_(trigger) { ClearFrom(0); }

void Chart::Add(const Sample& sample) {
  canvas_.Copy(bitmap_, {0, 0, kSide - kStep, kSide}, {kStep, 0, kSide, kSide});
  moved_ = (moved_ + kStep) % kSquare;
  ClearFrom(kSide - kStep);

  const ui::Point from{kEdge - kStep, HeightOf(newest_.value_or(Sample{}).percentage())};
  const ui::Point to{kEdge, HeightOf(sample.percentage())};
  canvas_.Line(from, to, kSignalPen);
  for (const ui::Point end : {from, to}) canvas_.Fill(ui::At(end, {1, 1}), ui::kWhite);
  newest_ = sample;
}

void Chart::Paint(const ui::Canvas& canvas, ui::Rect area) const {
  canvas.Copy(bitmap_, area);
  if (!newest_) return;
  const ui::Rect line = ui::At(area.Origin(), {area.Width(), ui::kLineHeight});
  canvas.Text(line, os::ToWide(fmt::format(" Signal={}", newest_->percentage())), {kTextColor});
  canvas.Text(line.Offset(0, ui::kLineHeight), os::ToWide(fmt::format(" dBm={}", newest_->dbm)), {kTextColor});
}

void Chart::ClearFrom(int left) const {
  canvas_.Fill({left, 0, kSide, kSide}, ui::kBlack);
  for (int y = kSquare; y < kSide; y += kSquare) canvas_.Line({left, y}, {kEdge, y}, kGridPen);
  for (int x = kEdge - moved_; x >= left; x -= kSquare) canvas_.Line({x, 0}, {x, kEdge}, kGridPen);
  if (trigger_) canvas_.Line({left, HeightOf(*trigger_)}, {kEdge, HeightOf(*trigger_)}, kTriggerPen);
}

}  // namespace netcfg
