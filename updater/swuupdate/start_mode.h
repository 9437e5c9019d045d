#pragma once

#include <cstdint>
#include <string_view>

namespace updater {

enum class SwuStartMode : uint8_t {
  kInteractive,     // none, or /u: waits for the start button
  kResume,          // /a: goes straight to the module step
  kAfterReset,      // /s: installs what was left for after the reset
  kResumeAndReset,  // /q: as /a, and resets at the end
  kAutomatic,       // /b: as if the start button had been pressed
};

// Only the first letter of a switch counts, and the last known switch wins.
SwuStartMode ParseStartMode(std::u16string_view command_line);

}  // namespace updater
