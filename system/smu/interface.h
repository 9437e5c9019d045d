// What other drivers know of "SMU1:": its control codes and the settings that it reads on demand.
#pragma once

#include <array>

#include "directdsv.h"
#include "platform/registry/registry.h"

namespace smu {

inline constexpr char16_t kDevice[] = u"SMU1:";

enum Code : uint32_t {
  IOCTL_SMU_POWER_OFF = 0x80000008,
  kSoftReset = 0x8000000C,
  kGetCpuMode = 0x8000001C,  // puts out a DSV_CPU_ value
  kSetCpuMode = 0x80000020,  // takes one
  kGetPowerOffLock = 0x80000024,
  kUnlockPowerOff = 0x80000028,
  kLockPowerOff = 0x8000002C,
  kReloadWakeSources = 0x80000030,
  kLowVoltageOff = 0x80000034,  // takes the character of the detector that has tripped
};

inline constexpr os::KeyPath kSettingsKey = os::LocalMachine(u"Drivers\\BuiltIn\\SMU");
inline constexpr char16_t kKeyReadyTime[] = u"PowerOffKeyReadyTime";
inline constexpr char16_t kVirtualOffMode[] = u"VirtualOffMode";

struct WakeSource {
  const char16_t* disable_value;
  uint32_t disable_bit;  // in the controller
  uint32_t button;       // the DSV_BOOT_ bit, if programs may switch it
};

inline constexpr std::array kWakeSources{
    WakeSource{u"LeftTrgKeyWakeupDisable", 0x40, DSV_BOOT_LEFT_TRIGGER},
    WakeSource{u"RightTrgKeyWakeupDisable", 0x20, DSV_BOOT_RIGHT_TRIGGER},
    WakeSource{u"CenterTrgKeyWakeupDisable", 0x4, DSV_BOOT_CENTER_TRIGGER},
    WakeSource{u"GunTrgKeyWakeupDisable", 0x8, DSV_BOOT_GUN_TRIGGER},
    WakeSource{u"IoBoxWakeupDisable", 0x10, DSV_BOOT_IO_BOX},
    WakeSource{u"MCRWakeupDisable", 0x1000000},
    WakeSource{u"Serial14PinWakeupDisable", 0x4000000},
    WakeSource{u"BluetoothWakeupDisable", 0x80000000},
    WakeSource{u"CFCDWakeupDisable", 0x40000000},
    WakeSource{u"SDCDWakeupDisable", 0x20000000},
};

// For how many milliseconds after an access the power key is ignored, and for which stores. These are in the order of
// the shared access stamps, and of the bits of a program's storage flags.
inline constexpr os::KeyPath kKeyMaskKey = os::LocalMachine(u"Drivers\\VANTO\\PCTL");
inline constexpr char16_t kKeyMaskTime[] = u"CAPDDT";
inline constexpr std::array kStorageMasks{u"MaskOffKeyCFAcs", u"MaskOffKeySDAcs", u"MaskOffKeyFDAcs"};

}  // namespace smu
