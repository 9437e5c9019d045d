// Probe.dll, a driver for the platform's own tests. It notes its calls in the debug output, as "<TST1: open>".
#pragma once

#include <cstdint>
#include <string_view>

namespace probe {

// Values of its key under Drivers\BuiltIn.
inline constexpr std::u16string_view kExclusive = u"Exclusive";      // one open at a time
inline constexpr std::u16string_view kSilent = u"Silent";            // it notes nothing
inline constexpr std::u16string_view kDeclines = u"Declines";        // Init returns 0
inline constexpr std::u16string_view kResetsOnce = u"ResetsOnce";    // Init removes this value and resets the system
inline constexpr std::u16string_view kRenames = u"Renames";          // Init moves the driver of this key to another
inline constexpr std::u16string_view kPowerStates = u"PowerStates";  // as in os::PowerCapabilities
inline constexpr std::u16string_view kHasBoard = u"HasBoard";        // Init makes the claims below

enum Code : uint32_t {
  kNothing = 0,   // returns 1, plus 2 for a null input and 4 for a null output
  kInvert,        // every byte of both buffers
  kInvertLoan,    // in: a Loan
  kAnswerAsTold,  // in: an os::ControlResult
  kForward,       // kInvert on "TST2:"
  kBlock,         // until kRelease, PreClose or cancelling
  kRelease,
  kCrash,
  kCrashInThread,
  kReadOutside,    // a register beyond its region
  kRunInterrupts,  // in: letters, see probe_board.cpp; out: a letter for each
};

struct Loan {
  uint32_t token;
  uint32_t least_size;
};

// Far from all that the real board has.
inline constexpr uint32_t kRegisters = 0xF7E00000;
inline constexpr uint32_t kRegistersAlias = 0xF7E10000;
inline constexpr uint32_t kPorts = 0xF7E0;
inline constexpr uint32_t kBlockSize = 16;  // of both; a read gives the last value written, plus offset and width
inline constexpr uint32_t kMemory = 0xF7E20000;
inline constexpr uint32_t kMemoryAlias = 0xF7E30000;
inline constexpr uint32_t kMemorySize = 8192;
inline constexpr uint32_t kReadMemoryCode = 0x01017FF0;  // a kernel control code that puts out the memory's start

// The manual event that PowerUp has set after the resume.
inline constexpr std::u16string_view kResumedEvent = u"Probe/Resumed";

}  // namespace probe
