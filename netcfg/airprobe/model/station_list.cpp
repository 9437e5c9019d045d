#include "netcfg/airprobe/model/station_list.h"

#include <algorithm>

#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr std::u16string_view kStationValue = u"Station";
constexpr std::u16string_view kStandardValue = u"Standard";

// As in a dictionary: the letter case only decides between texts that are otherwise equal, lower case first.
bool ComesBefore(std::u16string_view a, std::u16string_view b) {
  const int order = os::CompareNoCase(a, b);
  return order != 0 ? order < 0 : a > b;
}

bool IsLess(const SurveyStation& a, const SurveyStation& b, SortKey key) {
  if (key == SortKey::kSsid) return ComesBefore(a.ssid, b.ssid);
  return key == SortKey::kSignal ? a.signal < b.signal : a.channel < b.channel;
}

}  // namespace

Filters Filters::Load() {
  return {os::ReadDword(kSurveyKey, kStationValue).value_or(kBoth),
          os::ReadDword(kSurveyKey, kStandardValue).value_or(kBoth)};
}

void Filters::Save() const {
  os::WriteDword(kSurveyKey, kStationValue, station).Ignore();
  os::WriteDword(kSurveyKey, kStandardValue, standard).Ignore();
}

void StationList::Replace(std::vector<SurveyStation> stations) {
  stations_ = std::move(stations);
  Rearrange();
}

void StationList::SetFilters(Filters filters) {
  filters_ = filters;
  Rearrange();
}

void StationList::SetRowsPerPage(int rows) {
  rows_per_page_ = rows;
  Rearrange();
}

void StationList::SortBy(SortKey key) {
  ascending_ = key != key_ || !ascending_;
  key_ = key;
  Rearrange();
}

void StationList::Select(std::optional<int> row) {
  selected_row_ = row >= 0 && row < row_count() ? row : std::nullopt;
  selected_bssid_ = selected_row_ ? AtRow(*row).bssid : u"";
  if (selected_row_) ScrollTo(std::clamp(top_row_, *row - rows_per_page_ + 1, *row));
}

void StationList::MoveSelection(int step) {
  Select(selected_row_ ? std::clamp(*selected_row_ + step, 0, row_count() - 1) : 0);
}

void StationList::ScrollTo(int top_row) {
  top_row_ = std::clamp(top_row, 0, std::max(row_count() - rows_per_page_, 0));
}

std::optional<int> StationList::RowOf(std::u16string_view bssid) const {
  if (bssid.empty()) return std::nullopt;
  for (int row = 0; row < row_count(); ++row) {
    if (AtRow(row).bssid == bssid) return row;
  }
  return std::nullopt;
}

void StationList::Rearrange() {
  std::ranges::stable_sort(stations_, [this](const SurveyStation& a, const SurveyStation& b) {
    return ascending_ ? IsLess(a, b, key_) : IsLess(b, a, key_);
  });
  shown_.clear();
  for (size_t index = 0; index < stations_.size(); ++index) {
    if (filters_.Passes(stations_[index])) shown_.push_back(index);
  }

  // A selection beyond the first page ends up in the page's last row.
  const std::optional<int> selected = RowOf(selected_bssid_);
  ScrollTo(selected ? 0 : top_row_);
  Select(selected);
}

}  // namespace netcfg
