// How `sim installer` makes the installer go wrong. Not for the terminal's software.
#pragma once

#include "platform/inet/surroundings.h"

namespace wceload {

// By kind of fault: the pattern of the package files that it strikes.
inline constexpr posix::SurroundingsTable kFaults{"installer-faults"};
inline constexpr std::string_view kFail = "fail";
inline constexpr std::string_view kHang = "hang";

}  // namespace wceload
