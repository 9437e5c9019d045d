// The requests to the power controller's driver, and the settings that it reads.
#include "directdsv.h"
#include "hwbridge.h"
#include "platform/devices/device.h"
#include "platform/kernel/thread.h"
#include "system/hwbridge/registry_table.h"
#include "system/smu/interface.h"

using namespace hwbridge;

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;

int32_t Send(smu::Code code, os::Bytes input = {}) { return os::ControlDevice(smu::kDevice, code, input).value; }

// A change of priority makes the scheduler run what is ready, before the terminal goes to sleep.
void YieldBriefly() {
  constexpr int kYieldPriorities[]{5, 1};
  const int own = os::ThreadPriority();
  for (const int priority : kYieldPriorities) os::SetThreadPriority(priority);
  os::SetThreadPriority(own);
}

}  // namespace

int32_t HwBridge_PowerOff() {
  YieldBriefly();
  return Send(smu::IOCTL_SMU_POWER_OFF, os::BytesOf(uint32_t{0}));
}

int32_t HwBridge_SoftReset() { return Send(smu::kSoftReset); }
int32_t HwBridge_DisablePowerOff() { return Send(smu::kLockPowerOff); }
int32_t HwBridge_EnablePowerOff() { return Send(smu::kUnlockPowerOff); }

int32_t HwBridge_SetCPUMode(uint32_t mode) {
  return mode >= DSV_CPU_LOW && mode <= DSV_CPU_AUTOMATIC ? Send(smu::kSetCpuMode, os::BytesOf(mode)) : 0;
}

int32_t HwBridge_GetCPUMode(uint32_t* mode) {
  return os::ControlDevice(smu::kDevice, smu::kGetCpuMode, {}, os::MutableBytesOf(*mode)).value;
}

int32_t HwBridge_SetBootableButtons(uint32_t buttons) {
  std::vector<RegValueEntry> rows;
  for (const smu::WakeSource& source : smu::kWakeSources) {
    if (source.button != 0) rows.push_back({.name = source.disable_value, .value = (buttons & source.button) == 0});
  }
  const bool written = WriteRegValues(KeyMode::kCreate, smu::kSettingsKey, rows) == rows.size();
  const int32_t reloaded = Send(smu::kReloadWakeSources);
  return written ? reloaded : 0;
}

int32_t HwBridge_GetBootableButtons(uint32_t* buttons) {
  *buttons = 0;
  for (const smu::WakeSource& source : smu::kWakeSources) {
    if (source.button != 0 && ReadNumber(smu::kSettingsKey, source.disable_value) == 0) *buttons |= source.button;
  }
  return 1;
}

int32_t HwBridge_SetOffMaskTime(uint32_t ready_time, uint32_t storage_time, uint32_t storage_flags) {
  std::vector<RegValueEntry> rows;
  for (size_t store = 0; store < smu::kStorageMasks.size(); ++store) {
    rows.push_back({.name = smu::kStorageMasks[store], .value = (storage_flags >> store) & 1});
  }
  rows.push_back({.name = smu::kKeyMaskTime, .value = storage_time * kMillisecondsPerSecond});

  const bool ready_time_written = WriteNumber(KeyMode::kCreate, smu::kSettingsKey, smu::kKeyReadyTime, ready_time);
  return WriteRegValues(KeyMode::kCreate, smu::kKeyMaskKey, rows) == rows.size() && ready_time_written;
}

int32_t HwBridge_GetOffMaskTime(uint32_t* ready_time, uint32_t* storage_time, uint32_t* storage_flags) {
  *ready_time = ReadNumber(smu::kSettingsKey, smu::kKeyReadyTime);
  *storage_time =
      (ReadNumber(smu::kKeyMaskKey, smu::kKeyMaskTime) + kMillisecondsPerSecond / 2) / kMillisecondsPerSecond;
  *storage_flags = 0;
  for (size_t store = 0; store < smu::kStorageMasks.size(); ++store) {
    if (ReadNumber(smu::kKeyMaskKey, smu::kStorageMasks[store]) == 1) *storage_flags |= 1 << store;
  }
  return 1;
}

// The mode is the inverse of the stored value.
int32_t HwBridge_SetVirtualOffMode(uint32_t mode) {
  return mode <= 1 && WriteNumber(KeyMode::kCreate, smu::kSettingsKey, smu::kVirtualOffMode, mode == 0);
}

int32_t HwBridge_GetVirtualOffMode(uint32_t* mode) {
  *mode = ReadNumber(smu::kSettingsKey, smu::kVirtualOffMode) == 0;
  return 1;
}

int32_t HwBridge_SetWakeOnModules(uint32_t /*modules*/) { return 0; }
int32_t HwBridge_GetWakeOnModules(uint32_t* /*modules*/) { return 0; }
