// The commands of `handheld`. A source file holds those of one subject, as a table that registers itself:
//
//   const CommandTable kCommands{
//       {"tap", "X Y", "Touches the screen", Tap},
//   };
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/posix/unit_control.h"

namespace host {

// Ends the command with one line on standard error and a status of 1.
[[noreturn]] void Fail(const std::string& message);
// The same, if `status` is a failure; `subject` is what failed.
void Check(os::Status status, std::string_view subject);

template <typename T>
T Checked(os::Result<T> result, std::string_view subject) {
  Check(result.status(), subject);
  return *std::move(result);
}

// What the user gave a command.
struct Call {
  std::string unit_folder;
  std::vector<std::string> words;  // without the flags; those that the usage demands are there
  std::set<std::string, std::less<>> flags;

  // Empty when an optional word was left out.
  std::u16string Wide(size_t index) const;
  // Fails unless it is a number from 0 to 0xFFFFFFFF.
  uint32_t Number(size_t index) const;

  // Each selects the unit. The first fails unless it is running; the second makes a factory unit in a new folder.
  posix::UnitControl RunningUnit() const;
  posix::UnitControl AnyUnit() const;
};

struct Command {
  std::string_view name;  // "ls", or "reg get" for one of a family
  // Such as "[--wait] PROGRAM [LINE]". Flags come first. With "..." at its end it takes any further words.
  std::string_view usage;
  std::string_view help;
  void (*run)(const Call& call);
};

// Thrown by a command that has said all there is to say, but must give a status of 1.
struct QuietFailure {};

struct CommandTable {
  CommandTable(std::initializer_list<Command> commands);
};

const std::vector<Command>& AllCommands();

}  // namespace host
