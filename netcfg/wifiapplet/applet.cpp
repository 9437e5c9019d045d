// WifiApplet.cpl: the control panel's way to WifiSetup.
#include "platform/shell/applet.h"

#include "netcfg/common/icons.h"
#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

namespace {

constexpr int32_t kAppletData = 101;

void Describe(shell::AppletInfo& info) {
  info = {.data = kAppletData, .icon = netcfg::kAntennaIcon};
  os::StoreText(info.name, u"無線LAN設定");
  os::StoreText(info.description, u"無線LANの設定を行います。");
}

bool RunSetup() {
  const os::Result<os::Process> setup = os::Process::Start(u"\\windows\\WifiSetup.exe");
  if (!setup) {
    os::DebugWrite("Contrast.cpl:CreateProcess Error!!!\r\n");
    return false;
  }
  setup->Wait();
  return true;
}

}  // namespace

int32_t CPlApplet(uint32_t /*window*/, uint32_t message, intptr_t /*first*/, intptr_t second) {
  switch (message) {
    case shell::kInitialise:
    case shell::kCount: return 1;
    case shell::kInquire:
      if (second) Describe(*reinterpret_cast<shell::AppletInfo*>(second));
      return 0;
    case shell::kDoubleClick: return RunSetup();
    default: return 0;
  }
}
