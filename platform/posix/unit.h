// Which unit this process works on, and in what role.
//
// A *member* is a process of the terminal: the clock sees its threads, and a reset or a power cut ends it. A process
// that has $HANDHELD_UNIT set to a running unit becomes one at its first call to the platform. An *outsider* (the
// `handheld` command, the body of a test) selects a unit and may use its files, registry and debug output, running or
// not. For an outsider threads, locks, unnamed events and waits work on the host's clock, and all that needs the kernel
// fails with kNotReady.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace posix {

// The build's folder, which holds image/, factory/, sim/ and libexec/.
const std::string& BuildFolder();

// The selected unit's folder as an absolute path; empty when there is none.
const std::string& UnitFolder();

// Makes this process an outsider that works on the unit in `folder`. No other thread may be using the platform.
void SelectUnit(const std::string& folder);

// Has `forget` called, once, when another unit is selected or the process is about to fork: whoever keeps something of
// the unit open drops it there.
void OnUnitDeselected(std::function<void()> forget);

// Makes an outsider a member of the selected unit, under a program name; false when the unit is not running.
bool JoinUnit(std::u16string_view program_name);
bool IsMember();

// The clock no longer waits for the calling thread, which may then block anywhere. The thread on whose behalf it works
// must stay busy meanwhile, or the clock may jump ahead of that work.
void ExemptThreadFromClock();

// Returns once every other thread of the unit is waiting, or when `patience` of real time has passed: then with the
// name of a program that is still busy.
std::string AwaitQuiet(int patience_ms, const std::string& unit_folder = UnitFolder());

// For a system service. The kernel starts those of "screen", "devices" and "shell" that libexec/ holds, each when the
// one before has reported; the screen, which gets the argument --headless or none, stays over a reset. When one of them
// ends unasked, the unit stops.
void ReportReady();

// Counts the boots and resets since the unit was switched on, from 1.
uint32_t BootCount();

// Ends every process of the selected unit at once, and the caller whether it is a member or not.
[[noreturn]] void CutPower();

// Stops the unit in order, as `handheld off` does, or ends one member that has broken a protocol.
void RequestPowerOff();
void ExpelProcess(uint32_t id, std::string_view reason);

}  // namespace posix
