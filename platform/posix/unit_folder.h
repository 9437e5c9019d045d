// What the kernel keeps in a unit's folder, and the making of a new one.
#pragma once

#include <string>

namespace posix {

inline constexpr char kRunFolder[] = "/run";  // the sockets; only the owner can enter it
inline constexpr char kUnitLockFile[] = "/run/lock";
inline constexpr char kLogFile[] = "/debug.log";
inline constexpr char kConsoleFile[] = "/console.log";
inline constexpr char kWallClockFile[] = "/wall-clock";

// Selects the folder, after making a factory unit of it if it is new or empty, and lets only its owner enter it. Throws
// ControlError.
void PrepareUnitFolder(const std::string& folder);

}  // namespace posix
