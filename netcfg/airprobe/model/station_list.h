// The stations of the last scan as the list shows them: sorted, filtered, scrolled, with one selected.
#pragma once

#include <optional>

#include "netcfg/airprobe/model/station.h"
#include "platform/registry/registry.h"

namespace netcfg {

inline constexpr os::KeyPath kSurveyKey = os::LocalMachine(u"SOFTWARE\\VANTO\\SiteSurvey");

struct Filters {
  static Filters Load();
  void Save() const;

  bool Passes(const SurveyStation& heard) const { return (heard.type & station) && (heard.standards & standard); }

  uint32_t station = kBoth;
  uint32_t standard = kBoth;
};

// Also the order of the columns.
enum class SortKey : uint8_t { kSignal, kSsid, kChannel };

// A row counts the stations that pass the filters. The selection follows its station through every change, and stays
// on the page, until the station is no longer listed.
class StationList {
 public:
  void Replace(std::vector<SurveyStation> stations);
  void SetFilters(Filters filters);
  void SetRowsPerPage(int rows);
  // The present key again reverses the direction.
  void SortBy(SortKey key);

  // A row that is not there clears the selection.
  void Select(std::optional<int> row);
  // By one row up or down; without a selection, to the first row.
  void MoveSelection(int step);
  void ScrollTo(int top_row);

  const std::vector<SurveyStation>& all() const { return stations_; }
  const SurveyStation& AtRow(int row) const { return stations_[shown_[row]]; }
  int row_count() const { return static_cast<int>(shown_.size()); }
  int rows_per_page() const { return rows_per_page_; }
  int top_row() const { return top_row_; }
  std::optional<int> selected_row() const { return selected_row_; }
  // An empty BSSID names no station.
  std::optional<int> RowOf(std::u16string_view bssid) const;
  SortKey sort_key() const { return key_; }
  Filters filters() const { return filters_; }

 private:
  void Rearrange();

  std::vector<SurveyStation> stations_;
  std::vector<size_t> shown_;
  Filters filters_;
  SortKey key_ = SortKey::kSsid;
  bool ascending_ = true;
  int rows_per_page_ = 1;
  int top_row_ = 0;
  std::u16string selected_bssid_;
  std::optional<int> selected_row_;
};

}  // namespace netcfg
