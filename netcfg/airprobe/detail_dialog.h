#pragma once

#include "netcfg/airprobe/dialogs.h"
#include "netcfg/airprobe/model/survey_adapter.h"
#include "outside/formkit/formkit.h"

namespace netcfg {

class SurveyDetailDlg : public CBaseDlg {
 public:
  enum class Mode : uint8_t {
    kHeardStation = 0,  // as the scan found it
    kAssociation = 1,   // kept up to date, with the terminal's own addresses
  };

  // `adapter` is null when there is none. The list is the one whose filters the menu edits.
  SurveyDetailDlg(SurveyStation station, Mode mode, const SurveyAdapter* adapter, StationList& list,
                  NetEventLog& events);
  ~SurveyDetailDlg() override;

 private:
  void OnInit() override;
  void OnCommand(int id) override;
  void OnTimer(uint32_t id) override;
  int32_t OnMessage(const ui::Message& message) override;

  void ShowStation() const;
  void Refresh();

  Association association_;
  const Mode mode_;
  const SurveyAdapter* const adapter_;
  StationList& list_;
  NetEventLog& events_;
  std::u16string own_state_;  // what Refresh last put into the state line
};

}  // namespace netcfg
