// What the two correction drivers share: the flash driver's keys, and the way they end a boot.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/system.h"
#include "platform/registry/registry.h"

namespace tools {

inline constexpr auto kFlashDriver = os::LocalMachine(u"Drivers\\BuiltIn\\TrueFFS");
inline constexpr auto kSecondFlashDriver = os::LocalMachine(u"Drivers\\BuiltIn\\TrueFFS1");
inline constexpr auto kBootDiskAutoLoad = os::LocalMachine(u"System\\StorageManager\\AutoLoad\\TrueFFS");
inline constexpr auto kFlashDiskAutoLoad = os::LocalMachine(u"System\\StorageManager\\AutoLoad\\TFFSFD");

// Makes a flash driver hold its lock across a suspend, which the images of the first generation must not have.
inline constexpr std::u16string_view kLockOnSuspend = u"TakeMutexOnSuspend";

enum class NextStep : uint8_t { kGoOnBooting, kReboot };

inline void Take(NextStep step) {
  constexpr auto kSettlingTime = 500ms;
  if (step != NextStep::kReboot) return;
  os::Sleep(kSettlingTime);
  os::ResetSystem(os::ResetKind::kReboot);
}

}  // namespace tools
