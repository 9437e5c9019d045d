#pragma once

#include "camera/flashcal/calibration_run.h"
#include "platform/ui/dialog.h"

namespace flashcal {

inline constexpr std::u16string_view kProgramName = u"FlashCal";

// Shows a run, and lets the user cancel it. It closes when it is told how the run has ended.
class ProgressDialog : public ui::Dialog {
 public:
  static constexpr uint32_t kRunSucceeded = 1034;
  static constexpr uint32_t kRunFailed = 1035;

  explicit ProgressDialog(RunControl& control);

  // From any thread.
  void Step() const;

 private:
  void OnInit() override;
  void OnCommand(int id) override;
  int32_t OnMessage(const ui::Message& message) override;
  void OnOk() override {}
  void OnCancel() override {}

  RunControl& control_;
};

}  // namespace flashcal
