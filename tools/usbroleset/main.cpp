// UsbRoleSet.exe: chooses the other USB connection target and resets the terminal.
#include "platform/kernel/process.h"
#include "tools/common/usb_target.h"

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  tools::SwitchUsbTarget(tools::kOtherUsbTarget);
  return 0;
}
