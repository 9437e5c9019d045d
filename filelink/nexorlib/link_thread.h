// What the link thread does from NXROpen to the close: it brings the link up and runs one step after another.
#pragma once

#include "filelink/nexorlib/link_control.h"

namespace nexor {

class LinkThread {
 public:
  // The compatibility API's peers are not asked who they are, except over USB.
  LinkThread(const EngineBuild& build, const LinkSettings& settings, bool compatible, LinkControl& control,
             ui::Handle callback_window)
      : mode_(settings.mode),
        skips_identification_(compatible && !settings.usb),
        control_(control),
        callback_window_(callback_window),
        link_(build, settings, control.signals(), callback_window, control) {}

  void Run();

 private:
  std::optional<PeerIdRecord> Identify();
  LinkStep RunStep(LinkStep step);
  LinkStep Wait();
  LinkStep Request();
  LinkStep Serve();
  LinkStep WaitCommand();
  LinkStep ActOn(PcFrameCode code);
  LinkStep TakeDataBlock();
  LinkStep Finish();
  void Close();

  // Records the failure of the step just run.
  LinkStep Fail(LinkStep next = LinkStep::kFinish);
  void SendEnd(uint16_t status_word);

  const LinkMode mode_;
  const bool skips_identification_;
  LinkControl& control_;
  const ui::Handle callback_window_;
  LinkSession link_;
  StepRequest request_;
  EndStatus outcome_;  // of the present request
};

}  // namespace nexor
