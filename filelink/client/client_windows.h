// The three windows of a client. NXCE builds them on the toolkit's classes, NxceClone on FormKit's.
#pragma once

#include "filelink/client/program.h"
#include "filelink/client/transfer_view.h"

namespace nexor {

// OK stores the line. The input panel is shown while the edit has the focus.
template <typename Base>
class CommandLineDialog : public Base {
 public:
  CommandLineDialog(const ui::Form& form, std::u16string proposal, std::u16string_view help_topic, std::u16string& line)
      : Base(form), proposal_(std::move(proposal)), help_topic_(help_topic), line_(line) {}
  ~CommandLineDialog() override { ui::ShowInputPanel(false); }

 private:
  void OnInit() override { ProposeCommandLine(*this, proposal_); }
  void OnNotice(const ui::Notice& notice) override { FollowFocusWithInputPanel(notice); }
  void OnHelp() override { ShowHelp(u"peghelp.exe", help_topic_); }
  void OnOk() override {
    line_ = this->Item(kCommandLineId).Text();
    this->End(ui::kOk);
  }

  const std::u16string proposal_;
  const std::u16string_view help_topic_;
  std::u16string& line_;
};

// It ends with its session, and only then.
template <typename Base>
class TransferDialog : public Base {
 public:
  TransferDialog(const ui::Form& form, TransferView& view, ui::Handle main_window, std::u16string_view help_topic)
      : Base(form), view_(view), main_window_(main_window), help_topic_(help_topic) {}

 private:
  void OnInit() override { view_.Start(*this, main_window_); }
  void OnActivate(bool active) override { view_.OnActivate(active); }
  void OnOk() override {}
  void OnCancel() override { view_.Cancel(); }
  void OnHelp() override { ShowHelp(u"PegHelp", help_topic_); }
  void OnTimer(uint32_t id) override {
    if (view_.OnTimer(id)) this->End(ui::kOk);
  }

  TransferView& view_;
  const ui::Handle main_window_;
  const std::u16string_view help_topic_;
};

// It marks the running program, and hears of a resume.
template <typename Base>
class MainWindow : public Base {
 public:
  // Carries out a command line, and returns the exit code.
  uint32_t Run(std::u16string_view line, const Dialect& dialect, const ClientBuild& build) {
    const auto text = ReadCommandLine(line);
    if (!text) return kExitUnusableLine;
    order_ = ParseCommandLine(*text, dialect);
    if (!order_) return kExitRejectedLine;
    view_.emplace(build, *order_);
    this->Send({ui::kCommandMessage, kStartCommand});
    ui::RunMessageLoop();
    return view_->exit_code();
  }

 private:
  virtual void RunTransferDialog(TransferView& view, WindowMode mode) = 0;

  void OnCommand(int id) final {
    if (id != kStartCommand || !view_) return;
    RunTransferDialog(*view_, order_->window_mode);
    this->Destroy();
  }

  void OnDestroy() final {
    Base::OnDestroy();
    ui::PostQuit();
  }

  int32_t OnMessage(const ui::Message& message) final {
    if (message.number == ui::kPowerBroadcast && message.wparam == ui::kPowerResume && view_) view_->DropLine();
    return 0;
  }

  std::optional<Order> order_;
  std::optional<TransferView> view_;
};

}  // namespace nexor
