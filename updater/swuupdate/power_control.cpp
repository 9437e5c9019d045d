#include "updater/swuupdate/power_control.h"

#include "devicecore.h"

namespace updater {

PowerControl::PowerControl() : library_(os::Library::Load(u"DeviceCore.dll")) {}

template <typename... Arguments>
bool PowerControl::Call(const char* name, Arguments... arguments) const {
  auto* const function = library_ ? library_->Find<int32_t(Arguments...)>(name) : nullptr;
  if (function != nullptr) function(arguments...);
  return function != nullptr;
}

void PowerControl::Hold() {
  Call("SysSetCPUMode", int32_t{SYS_CPU_HIGH});
  // Both holds nest, so each is taken once.
  if (!power_off_disabled_) power_off_disabled_ = Call("SysDisablePowerOff");
  if (!auto_power_off_disabled_) auto_power_off_disabled_ = Call("SysDisableAPO");
}

void PowerControl::Release() const {
  Call("SysSetDefaultCPUMode");
  if (power_off_disabled_) Call("SysEnablePowerOff");
  if (auto_power_off_disabled_) Call("SysEnableAPO");
}

void PowerControl::SoftReset() const { Call("SysSoftReset"); }

}  // namespace updater
