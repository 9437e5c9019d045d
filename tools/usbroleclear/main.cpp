// UsbRoleClear.exe: goes back to the usual USB connection target and resets the terminal.
#include "platform/kernel/process.h"
#include "tools/common/usb_target.h"

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  tools::SwitchUsbTarget(std::nullopt);
  return 0;
}
