#pragma once

#include "updater/common/scaled_dialog.h"
#include "updater/swuupdate/update_run.h"

namespace updater {

// Shows a run. Each step is a command that the one before has posted, so the window's other messages get their turn.
class CSwuUpdateDlg final : public ScaledDialog, private UpdateView {
 public:
  CSwuUpdateDlg(PowerControl& power, SwuStartMode mode);

  const RunOutcome& outcome() const { return run_.outcome(); }

 private:
  void OnInit() override;
  void OnSize(ui::Size client) override;
  void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override;
  void OnCommand(int id) override;
  void OnOk() override {}
  void OnCancel() override;
  void OnTimer(uint32_t id) override;

  void ShowHeader(std::u16string_view text) override;
  void ShowStatus(std::u16string_view text) override;
  void ShowItem(const std::optional<CountedLine>& line) override;
  void ShowModule(const std::optional<CountedLine>& line) override;
  void ShowProgress(Progress progress) override;
  void Animate(Animation animation) override;
  void ComeToFront() override;
  int ShowMessage(const Message& message) override;
  bool Await(EnvironmentWait wait) override;
  std::optional<SwuRoute> AskForRoute() override;

  void Schedule(Step step);
  void ShowLine(int name_id, int counter_id, const std::optional<CountedLine>& line) const;
  void ShowFrame() const;

  UpdateRun run_;
  bool running_ = false;
  std::optional<Step> due_;  // no other command is taken, and none while a step runs
  Animation animation_ = Animation::kStopped;
  size_t frame_ = 0;
};

}  // namespace updater
