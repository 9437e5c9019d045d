// The geometry of the station list, and its painting.
#pragma once

#include "netcfg/airprobe/model/station_list.h"
#include "platform/ui/ui.h"

namespace netcfg {

inline constexpr int kTitleTop = 24;
inline constexpr int kHeaderTop = 44;
inline constexpr int kCaptionTop = 64;
inline constexpr int kRowsTop = 84;
inline constexpr int kRowHeight = 21;

inline constexpr SortKey kColumns[] = {SortKey::kSignal, SortKey::kSsid, SortKey::kChannel};
inline constexpr int kMarkerPhases = 16;

class ListView {
 public:
  explicit ListView(const StationList& list) : list_(list) {}

  // Keeps the columns' proportions.
  void SetWidth(int width);
  ui::Rect Cell(SortKey column, int top, int bottom) const;
  // The row whose SSID is at this point, whether or not the list has so many.
  std::optional<int> RowAt(ui::Point point) const;

  // The boundaries between the headers count from 1.
  std::optional<size_t> BoundaryAt(ui::Point point) const;
  void MoveBoundary(size_t boundary, int x);

  void Paint(const ui::Canvas& canvas) const;
  // Marks the row of the current association, if it is on the page.
  void PaintMarker(const ui::Canvas& canvas, int row, int phase) const;

 private:
  ui::Rect RowCell(SortKey column, int row) const;
  ui::Color RowColor(int row) const;
  void PaintCaptions(const ui::Canvas& canvas) const;
  void PaintRow(const ui::Canvas& canvas, int row) const;

  const StationList& list_;
  std::array<int, 4> edges_{0, 84, 184, 240};
};

}  // namespace netcfg
