#pragma once

#include "netcfg/airprobe/detail_dialog.h"
#include "netcfg/airprobe/list_view.h"

namespace netcfg {

// The main window. Without an adapter that accepts a scan it stays open with an empty list.
class SurveyListWnd : public FormKit {
 public:
  bool Open();

 private:
  bool OnCreate() override;
  void OnDestroy() override;
  void OnSize(ui::Size client) override;
  void OnCommand(int id) override;
  void OnNotice(const ui::Notice& notice) override;
  void OnTimer(uint32_t id) override;
  bool OnKey(const ui::KeyEvent& event) override;
  void OnStylus(const ui::StylusEvent& event) override;
  void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override;
  void OnDrawButton(int id, const ui::Canvas& canvas, ui::Rect bounds, ui::ButtonState state) override;

  void StartSurvey();
  void ShowError(std::u16string_view text) const;
  bool RequestScan();
  void BeginCycle();
  void RunCycle();
  void OpenSelection();
  void ShowDetails(SurveyStation station, SurveyDetailDlg::Mode mode);
  void PlaceHeaders() const;
  void PaintMarker() const;
  void Redraw() const;

  NetEventLog events_;
  std::optional<SurveyAdapter> adapter_;
  int failed_scans_ = 0;
  StationList list_;
  std::u16string associated_bssid_;
  ListView view_{list_};
  int marker_phase_ = 0;
  std::optional<size_t> dragged_boundary_;  // until the stylus next comes down, so that its release sorts nothing
};

}  // namespace netcfg
