// Reset, power-off, wake-up, the processor's speed and the cards.
#include "directdsv.h"
#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithStorageMask{7, 8, 9};
constexpr Models kWithFourSpeeds{6, 7, 9};
constexpr Models kWithWlanInSlot{1, 6, 7, 9};
constexpr int32_t kWlanSlot = 0;

// Model 3 counts the off mask time in milliseconds.
constexpr uint32_t kMillisecondsPerSecond = 1000;

bool Succeeded(int32_t result) { return result != 0 && result != SYS_NOT_SUPPORTED; }

// These models' library takes the three times as one record, so a change to one must keep the others.
struct OffMask {
  int32_t time = 0;
  int32_t storage_time = 0;
  int32_t storage_flags = 0;
};

template <typename Change>
int32_t ChangeOffMask(Change change) {
  if (!On(kWithStorageMask) || !HasEntry("DSVSetOffMaskTime")) return SYS_NOT_SUPPORTED;
  OffMask mask;
  const int32_t read = Call("DSVGetOffMaskTime", &mask.time, &mask.storage_time, &mask.storage_flags);
  if (!Succeeded(read)) return read;
  change(mask);
  return Call("DSVSetOffMaskTime", mask.time, mask.storage_time, mask.storage_flags);
}

int32_t ForbiddenBootKeys() {
  if (On({1})) return 0xE9FF;
  if (On({2, 4, 7, 8, 9})) return 0xE1FF;
  if (On({3})) return 0xFD00;
  if (On({5})) return 0x01FF;
  if (On({6})) return 0xF8FF;
  return 0;
}

// They apply to the whole value, not to a bit among others.
std::span<const Alias> BootKeyAliases() {
  static constexpr Alias kModel3[]{{0x200, 0x100}};
  static constexpr Alias kModels7And9[]{{0x10000, DSV_BOOT_GUN_TRIGGER}, {0x20000, DSV_BOOT_CENTER_TRIGGER}};
  if (On({3})) return kModel3;
  if (On({7, 9})) return kModels7And9;
  return {};
}

std::span<const Alias> CpuModeTable() {
  static constexpr Alias kModel3[]{{SYS_CPU_LOW, 1}, {SYS_CPU_HIGH, 0}};
  static constexpr Alias kModel5[]{{SYS_CPU_LOW, 85}, {SYS_CPU_HIGH, 272}};
  static constexpr Alias kOthers[]{{SYS_CPU_LOW, DSV_CPU_LOW},
                                   {SYS_CPU_HIGH, DSV_CPU_HIGH},
                                   {SYS_CPU_MIDDLE, DSV_CPU_MIDDLE},
                                   {SYS_CPU_AUTOMATIC, DSV_CPU_AUTOMATIC}};
  if (On({3})) return kModel3;
  if (On({5})) return kModel5;
  return std::span(kOthers).first(On(kWithFourSpeeds) ? 4 : 2);
}

int32_t ForwardForSlot(const char* name, int32_t slot) {
  if (!On({2, 4, 6, 8})) return SYS_NOT_SUPPORTED;
  const NumberSet slots = On({4}) ? NumberSet{0} : On({6}) ? NumberSet{1, 2} : NumberSet{0, 1};
  return slots.Has(slot) ? Call(name, slot) : SYS_BAD_ARGUMENT;
}

int32_t ForwardForWlan(const char* slot_entry, const char* model_5_entry) {
  return On({5}) ? Call(model_5_entry) : Forward(kWithWlanInSlot, slot_entry, kWlanSlot);
}

}  // namespace

int32_t SysSoftReset() { return Forward(kAllModels, "DSVSoftReset"); }
int32_t SysPowerOff() { return Forward(kAllModels, "DSVPowerOff"); }
int32_t SysDisablePowerOff() { return Forward(kAllModels, "DSVDisablePowerOff"); }
int32_t SysEnablePowerOff() { return Forward(kAllModels, "DSVEnablePowerOff"); }
int32_t SysGetPowerOff() { return Forward(kAllModels, "DSVGetPowerOff"); }
int32_t SysDisableAPO() { return Forward(kAllModels, "DSVAPODisable"); }
int32_t SysEnableAPO() { return Forward(kAllModels, "DSVAPOEnable"); }
int32_t SysGetAPO() { return Forward(kAllModels, "DSVAPOGet"); }
int32_t SysCheckIOBOX(int32_t timeout_ms) { return Forward({1, 2, 4, 5, 6, 7, 8, 9}, "DSVCheckCharger", timeout_ms); }
int32_t SysCheckCharger(int32_t timeout_ms) { return Forward({3}, "DSVCheckCharger", timeout_ms); }
int32_t SysSetBackupLife(int32_t life) { return Forward({1}, "DSVSetBackupLife", life); }

int32_t SysGetBackupLife() {
  constexpr Alias kUsualLife[]{{3, 0}};
  return Ask({1}, "DSVGetBackupLife", [&](int32_t life) { return ToOurs(kUsualLife, life); });
}

// ---- The power key ----

int32_t SysSetOffMaskTime(int32_t time) {
  if (On(kWithStorageMask)) return ChangeOffMask([=](OffMask& mask) { mask.time = time; });
  return Forward(kAllModels, "DSVSetOffMaskTime", On({3}) ? static_cast<int32_t>(time * kMillisecondsPerSecond) : time,
                 0, 0);
}

int32_t SysGetOffMaskTime(int32_t* time) {
  OffMask unwanted;
  const int32_t result =
      Forward(kAllModels, "DSVGetOffMaskTime", time, &unwanted.storage_time, &unwanted.storage_flags);
  if (On({3}) && Succeeded(result)) *time = static_cast<int32_t>(*time / kMillisecondsPerSecond);
  return result;
}

int32_t SysSetStorageOffMaskTime(int32_t time, int32_t flags) {
  return ChangeOffMask([=](OffMask& mask) { mask = {mask.time, time, flags}; });
}

int32_t SysGetStorageOffMaskTime(int32_t* time, int32_t* flags) {
  OffMask unwanted;
  return Forward(kWithStorageMask, "DSVGetOffMaskTime", &unwanted.time, time, flags);
}

int32_t SysSetPowerOnKeyTime(int32_t time) {
  return On({5}) ? Call("DSVSetPowerOnKeySenseTime", time) : Forward({3}, "DSVSetPowerOnHoldTime", time);
}

int32_t SysGetPowerOnKeyTime(int32_t* time) {
  return On({5}) ? Call("DSVGetPowerOnKeySenseTime", time) : AskInto({3}, "DSVGetPowerOnHoldTime", time);
}

int32_t SysSetPowerOffKeyTime(int32_t time) {
  return On({5}) ? Call("DSVSetPowerOffKeySenseTime", time) : Forward({3}, "DSVSetPowerOffHoldTime", time);
}

int32_t SysGetPowerOffKeyTime(int32_t* time) {
  return On({5}) ? Call("DSVGetPowerOffKeySenseTime", time) : AskInto({3}, "DSVGetPowerOffHoldTime", time);
}

// ---- Waking ----

int32_t SysSetBootup(int32_t bits) {
  if (bits & ForbiddenBootKeys()) return SYS_BAD_ARGUMENT;
  return Forward(kAllModels, "DSVSetBootableButtons", ToTheirs(BootKeyAliases(), bits));
}

int32_t SysGetBootup(int32_t* bits) {
  const int32_t result = Forward(kAllModels, "DSVGetBootableButtons", bits);
  if (Succeeded(result)) *bits = ToOurs(BootKeyAliases(), *bits);
  return result;
}

int32_t SysSetWakeOn(int32_t mask) { return Forward({4}, "DSVSetWakeOnModules", mask); }

int32_t SysGetWakeOn(int32_t* mask) {
  constexpr int32_t kOnlyModule = 16;
  int32_t modules = 0;
  const int32_t result = Forward({4}, "DSVGetWakeOnModules", &modules);
  if (result != SYS_NOT_SUPPORTED) *mask = modules == kOnlyModule ? modules : 0;
  return result;
}

// ---- Speed ----

int32_t SysSetCPUMode(int32_t mode) {
  if (!On(kAllModels) || !HasEntry("DSVSetCPUMode")) return SYS_NOT_SUPPORTED;
  if (!On(kWithFourSpeeds) && mode != SYS_CPU_LOW && mode != SYS_CPU_HIGH) return SYS_BAD_ARGUMENT;
  return Call("DSVSetCPUMode", ToTheirs(CpuModeTable(), mode));
}

int32_t SysGetCPUMode(int32_t* mode) {
  const int32_t result =
      On(kWithFourSpeeds) ? Tell(kAllModels, "DSVGetCPUMode", mode) : Forward(kAllModels, "DSVGetCPUMode", mode);
  if (Succeeded(result)) *mode = ToOurs(CpuModeTable(), *mode);
  return result;
}

int32_t SysSetDefaultCPUMode() { return SysSetCPUMode(On(kWithFourSpeeds) ? SYS_CPU_AUTOMATIC : SYS_CPU_LOW); }

// ---- Cards ----

int32_t SysDisableCardDetect(int32_t slot) { return ForwardForSlot("DSVCardDetectDisable", slot); }
int32_t SysEnableCardDetect(int32_t slot) { return ForwardForSlot("DSVCardDetectEnable", slot); }
int32_t SysGetCardDetect(int32_t slot) { return ForwardForSlot("DSVCardDetectGet", slot); }
int32_t SysDisableWLAN() { return ForwardForWlan("DSVCardDetectDisable", "DSVWLANDisable"); }
int32_t SysEnableWLAN() { return ForwardForWlan("DSVCardDetectEnable", "DSVWLANEnable"); }
int32_t SysGetWLAN() { return ForwardForWlan("DSVCardDetectGet", "DSVWLANGet"); }
int32_t SysRenewPartition(int32_t kind) { return Forward({7, 8, 9}, "DSVRenewPartition", kind); }
