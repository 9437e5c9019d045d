// rebind.exe: binds the wireless adapter's protocols anew, so that changed settings take effect without a reset.
#include "netcfg/common/adapter.h"
#include "platform/kernel/process.h"

namespace {

enum ExitCode : uint32_t { kRebound = 0, kNoNdis = 1, kRefused = 2 };

}  // namespace

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  const os::Result<os::Device> ndis = os::Device::Open(os::ndis::kNdisDevice);
  if (!ndis) return kNoNdis;
  return os::ndis::Rebind(*ndis, netcfg::kAdapterName) ? kRebound : kRefused;
}
