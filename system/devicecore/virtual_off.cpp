// Virtual off: the terminal looks switched off, but runs on.
#include <algorithm>
#include <array>
#include <vector>

#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithVirtualOff{7, 9};

// Something that is switched on the way into virtual off, unless it is that way already.
struct Switch {
  bool (*needed)();
  int32_t (*enter)();
  int32_t (*leave)();
};

constexpr Switch kSwitches[]{
    {[] { return On({7}) && SysGetTouchPanelState() != 0; }, SysTouchPanelOff, SysTouchPanelOn},
    {[] { return SysGetDisplayPowerState() != 0; }, SysDisplayOff, SysDisplayOn},
    {[] { return SysGetAllKeyLock() == 0; }, [] { return SysSetAllKeyLock(1); }, [] { return SysSetAllKeyLock(0); }},
    {[] { return SysGetEnableTriggerKey() != 0; }, [] { return SysSetEnableTriggerKey(0); },
     [] { return SysSetEnableTriggerKey(1); }},
    {[] { return SysGetAPO() == 0; }, SysDisableAPO, SysEnableAPO},
    {[] { return SysGetPowerOff() == 0; }, SysDisablePowerOff, SysEnablePowerOff},
};

class VirtualOffState {
 public:
  bool entered() const { return entered_; }

  // After a failure everything is as it was.
  int32_t Enter() {
    switched_.clear();
    const int32_t result = SwitchAll();
    entered_ = result == SYS_SUCCESS;
    if (!entered_) {
      for (const Switch* each : switched_) each->leave();
    }
    return result;
  }

  // Goes on after a failure, and returns the last.
  int32_t Leave() {
    int32_t result = SysSetCPUMode(SYS_CPU_AUTOMATIC);
    for (auto each = switched_.rbegin(); each != switched_.rend(); ++each) {
      if (const int32_t left = (*each)->leave(); left != SYS_SUCCESS) result = left;
    }
    entered_ = false;
    return result;
  }

 private:
  int32_t SwitchAll() {
    for (const Switch& each : kSwitches) {
      if (!each.needed()) continue;
      if (const int32_t result = each.enter(); result != SYS_SUCCESS) return result;
      switched_.push_back(&each);
    }
    int32_t speed = SYS_CPU_AUTOMATIC;
    SysGetCPUMode(&speed);
    return speed == SYS_CPU_LOW ? SYS_SUCCESS : SysSetCPUMode(SYS_CPU_LOW);
  }

  bool entered_ = false;
  std::vector<const Switch*> switched_;
};

VirtualOffState virtual_off;

// The system library's settings are 0 for on.
int32_t SetInverted(Models models, const char* name, int32_t mode) {
  if (!On(models)) return SYS_NOT_SUPPORTED;
  return mode == 0 || mode == 1 ? Call(name, Inverse(mode)) : SYS_BAD_ARGUMENT;
}

}  // namespace

int32_t SysSetVirtualOffModeEx(int32_t mode) {
  if (On({8})) return 0;
  if (!On(kWithVirtualOff)) return SYS_NOT_SUPPORTED;
  if ((mode == 1 || mode == 2) && !virtual_off.entered()) return virtual_off.Enter();
  if (mode == 0 && virtual_off.entered()) return virtual_off.Leave();
  return 0;
}

int32_t SysSetVirtualOffMode(int32_t mode) {
  return On({5}) ? Call("DSVSetVirtualOffMode", mode) : SetInverted(kWithVirtualOff, "DSVSetVirtualOffMode", mode);
}

int32_t SysGetVirtualOffMode(int32_t* mode) {
  if (!On(kWithVirtualOff)) return Forward({5}, "DSVGetVirtualOffMode", mode);
  constexpr int32_t kUnread = 10;
  int32_t setting = kUnread;
  Call("DSVGetVirtualOffMode", &setting);

  // By whether we are in virtual off, and whether the setting is on.
  constexpr int32_t kCodes[2][2]{{0, 3}, {2, 1}};
  *mode = kCodes[virtual_off.entered()][Inverse(setting)];
  return SYS_SUCCESS;
}

int32_t SysSetSystemManagedVirtualOffMode(int32_t mode) {
  return SetInverted({9}, "DSVSetSystemManagedVirtualOffMode", mode);
}

int32_t SysGetSystemManagedVirtualOffMode(int32_t* mode) {
  int32_t setting = Inverse(0);
  const int32_t result = Forward({9}, "DSVGetSystemManagedVirtualOffMode", &setting);
  if (result != SYS_NOT_SUPPORTED) *mode = Inverse(setting);
  return result;
}
