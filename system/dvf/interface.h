// What other drivers know of "DVF1:".
#pragma once

#include <cstdint>

namespace dvf {

inline constexpr char16_t kDevice[] = u"DVF1:";

// Each does its work and returns FALSE.
enum Code : uint32_t {
  kPrepareSuspend = 0x80000000,  // goes to the highest speed and stays there until the resume
  kEnterSlowClock = 0x80000004,  // these two only while the user forces the slow clock
  kLeaveSlowClock = 0x80000008,
};

// A manual event that ends the slow clock.
inline constexpr char16_t kKeepAliveEvent[] = u"DVF/KeepAlive";

}  // namespace dvf
