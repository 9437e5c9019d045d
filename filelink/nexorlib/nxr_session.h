// Opens and closes the library's one session, and owns what that takes: the link thread, the window whose timers time
// the port, and the hold on the automatic power-off.
#pragma once

#include <memory>

#include "filelink/nexorlib/link_control.h"
#include "filelink/nexorlib/terminal.h"
#include "platform/kernel/thread.h"
#include "platform/ui/window.h"

namespace nexor {

struct OpenRequest {
  std::string port;
  std::string address;
  std::optional<NXRCOMSET> serial;
  uint16_t mode = NXR_CLIENT;
  ui::Handle window;
  uint32_t message = 0;
  uint16_t tcp_port = kDefaultTcpPort;  // unless the registry names one
  // The compatibility API's time-outs, which take the place of the registry's.
  std::optional<LinkWaits> compatible_waits;
};

// Nothing for a code that is out of range.
std::optional<os::SerialSettings> SerialSettingsOf(const NXRCOMSET& codes);

class NxrSession {
 public:
  int32_t Open(const OpenRequest& request);
  int32_t Close(int32_t handle, uint16_t end_status);
  // Ends whatever is open at once, without a word to the application.
  void Abandon();

  LinkControl& control() { return control_; }
  const Terminal& terminal() const { return terminal_; }

 private:
  std::optional<LinkSettings> ChoosePort(const OpenRequest& request) const;

  Terminal terminal_;
  LinkControl control_;
  os::CriticalSection section_;
  std::unique_ptr<ui::Window> callback_window_;
  os::Thread link_thread_;
};

}  // namespace nexor
