// The transfer dialog's contents and behaviour, whatever class it is: it runs the session on a thread and shows what
// that does. The session thread writes the items itself.
#pragma once

#include "filelink/client/job_session.h"
#include "platform/kernel/thread.h"
#include "platform/ui/ui.h"

namespace nexor {

// A hidden window mode gives a form that is never shown.
ui::Form TransferForm(std::u16string_view title, bool japanese, WindowMode mode);

class TransferView final : private LinkObserver {
 public:
  TransferView(const ClientBuild& build, const Order& order) : build_(build), order_(order) {}

  void Start(ui::Handle dialog, ui::Handle main_window);
  void OnActivate(bool active);
  void Cancel() { signals_.Raise(PortSignals::kAbort); }
  void DropLine() { signals_.Raise(PortSignals::kLineDrop); }
  // True once the session is over and the dialog is to end.
  bool OnTimer(uint32_t id);

  uint32_t exit_code() const { return exit_code_; }

 private:
  void NotifyTransfer(RunningTransfer transfer, std::string_view path) override;
  void NotifyTransfer(const Progress& progress) override;
  void NotifyStage(Stage stage, std::string_view text) override;
  void SetItem(int id, std::string_view multibyte) const;

  const ClientBuild& build_;
  const Order& order_;

  ui::Handle dialog_;
  ui::Rect full_bounds_;
  bool activated_before_ = false;

  uint32_t percentage_ = 0;
  uint32_t refreshed_at_ = 0;

  PortSignals signals_;
  std::atomic<uint32_t> exit_code_ = status::kCannotOpenPort;
  os::Thread session_thread_;
};

}  // namespace nexor
