// The system as a whole.
#pragma once

#include <cstdint>
#include <string_view>

namespace os {

struct SystemVersion {
  uint32_t major;
  uint32_t minor;
};

inline constexpr SystemVersion kSystemVersion{5, 0};

inline constexpr uint16_t kJapanese = 0x0411;
inline constexpr uint16_t kEnglish = 0x0409;

// The system's language and locale: "DefaultLCID" of the key "nls" under HKEY_LOCAL_MACHINE.
uint16_t SystemLanguage();

// Manual events that every boot creates before the first driver is loaded. The first is set when windows can be made,
// the second when the shell is up.
inline constexpr std::u16string_view kWindowManagerReadyEvent = u"SYSTEM/GweApiSetReady";
inline constexpr std::u16string_view kShellReadyEvent = u"SYSTEM/ShellAPIReady";

enum class ResetKind : uint32_t {
  kSoft,    // the board's reset line
  kReboot,  // asked of the kernel
};

// Ends every program and driver, the caller too, and boots again. Files, registry and databases stay.
[[noreturn]] void ResetSystem(ResetKind kind);

}  // namespace os
