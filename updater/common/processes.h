// The updater's own processes.
#pragma once

#include <string_view>

namespace updater {

inline constexpr std::u16string_view kUpdaterProgram = u"SwuUpdate.exe";
inline constexpr std::u16string_view kWatchdogProgram = u"SwuWatchdog.exe";

// Both go by the beginning of a program's file name, in any letter case.
bool IsRunning(std::u16string_view program);
// Tells whether there was one to end.
bool EndProcesses(std::u16string_view program);

}  // namespace updater
