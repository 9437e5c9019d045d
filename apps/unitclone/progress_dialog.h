#pragma once

#include "apps/unitclone/progress.h"
#include "outside/formkit/formkit.h"

namespace unitclone {

// A modeless dialog that stays open for the length of a job, on the job's own thread.
class ProgressDialog : public CAutoDlg, public Progress {
 public:
  ProgressDialog();

  void SetPosition(int percent) override;
  bool cancelled() const override { return cancelled_; }

 private:
  void ShowTexts(Step step) override;
  void Hold() override;

  void OnInit() override;
  void OnCommand(int id) override;
  void OnOk() override {}
  void OnCancel() override { cancelled_ = true; }

  void ShowPosition(int percent);

  bool cancelled_ = false;
  int position_ = -1;
};

}  // namespace unitclone
