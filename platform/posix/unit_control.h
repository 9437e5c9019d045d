// Running a unit from outside: what the `handheld` command and the tests share. Members may use it too.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/posix/channel.h"

namespace posix {

// What every call here throws when it cannot be done; the text is one line for the user.
struct ControlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BootOptions {
  bool headless = true;
  bool clock_stopped = false;
};

class UnitControl {
 public:
  explicit UnitControl(const std::string& folder);

  const std::string& folder() const { return folder_; }
  bool IsRunning() const;

  // Selects the unit, after making a factory unit if the folder is new or empty. Any other folder is refused.
  void Prepare() const;

  // Each returns when the unit is ready, or when none of its processes is left. A boot skips over its own waits.
  void Boot(BootOptions options = {}) const;
  void Reset() const;
  void Off() const;
  void Cut() const;

  // Waits until the unit is ready after its `count`-th boot or a later one, and returns the number of that boot.
  uint32_t AwaitBoot(uint32_t count) const;

  // Starts a program and returns its process id. Run also waits for the exit code: nothing if a reset came first.
  uint32_t Start(std::u16string_view path, std::u16string_view command_line) const;
  std::optional<uint32_t> Run(std::u16string_view path, std::u16string_view command_line) const;
  // The same for a program that Start has started, even if it has ended meanwhile. Without `wait`, os::kStillRunning.
  std::optional<uint32_t> ExitCode(uint32_t process_id, bool wait) const;

  // Moves the clock on, and returns when all that was due has run and every thread is waiting again.
  void Advance(os::Duration span) const;
  // While the clock does not flow, only Advance and SkipWaits move it.
  void SetClockFlow(bool flowing) const;
  // For as long as the result is kept, the clock jumps to the next deadline whenever every thread is waiting.
  [[nodiscard]] Channel SkipWaits() const;

  // The debug output so far, and the host file that holds it.
  std::string Log() const;
  std::string LogFile() const;
  // The host file that takes the standard output and error of the unit's processes.
  std::string ConsoleFile() const;

  // NAME=VALUE settings with which a host program becomes a member.
  std::vector<std::string> MemberEnvironment() const;

 private:
  std::string folder_;
};

// Runs `handheld sim` with these words on a unit, running or not, and returns what it prints.
std::string RunSimVerb(const UnitControl& unit, const std::vector<std::string>& words);

}  // namespace posix
